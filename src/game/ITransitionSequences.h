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
    virtual platform::Routine EvolutionSequence(FarmModel& farm) = 0;
    virtual platform::Routine PrestigeSequence(double seedsEarned, double oldSeeds) = 0;
    virtual platform::Routine ArcaneSequence(double arcaneSeedsEarned, double oldArcaneSeeds) = 0;
};

}  // namespace quorvanta
