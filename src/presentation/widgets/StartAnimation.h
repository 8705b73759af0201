#pragma once
// Restarts its object's animator, when it has one, in the current state of
// layer 0 on every layer at a random normalised time, so that copies of one
// animated object do not move in step.
#include "platform/scene/Component.h"

namespace presentation {

class StartAnimation : public platform::Component {
public:
    void Start() override;
};

}  // namespace presentation
