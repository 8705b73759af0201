#pragma once
// The three full-screen transition sequences, as frame routines the game
// controller runs and stops. Each disables the controller while it plays and
// enables it again at its last step.
#include "platform/core/Routine.h"

namespace quorvanta {

class FarmModel;

class ITransitionSequences {
public:
    virtual ~ITransitionSequences() = default;
    virtual platform::Routine DoShowEvolutionLoading(FarmModel& farm) = 0;
    virtual platform::Routine DoShowPrestigeLoading(double seedsEarned, double oldSeeds) = 0;
    virtual platform::Routine DoShowArcaneLoading(double arcaneSeedsEarned, double oldArcaneSeeds) = 0;
};

}  // namespace quorvanta
