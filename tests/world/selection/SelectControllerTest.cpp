// Selectables as scene files write them.
#include "world/selection/SelectController.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/core/PlatformComponents.h"
#include "world/camera/CameraComponents.h"

namespace {

using quorvanta::SelectController;

TEST(SelectControllerTest, TheTypeIsReadByNameOrNumberAndAnUnknownOneIsLogged) {
    platform::Engine engine;
    // The sink has to exist before the scene loads, because the complaint about the bad type is
    // logged while the components are read.
    platform::CapturingLogSink log;
    quorvanta::RegisterCameraComponents(engine.registry());
    // The three objects cover the three ways a type can be written: a known name, a plain number
    // and a name that matches nothing.
    auto* scene = engine.LoadSceneFromText("Map", R"({"objects": [
      {"name": "Belt", "components": [{"type": "SelectController", "selectType": "CONVEYOR_BELT", "farmTypeIndex": 2, "elementIndex": 1}]},
      {"name": "Drone", "components": [{"type": "SelectController", "selectType": 5}]},
      {"name": "Odd", "components": [{"type": "SelectController", "selectType": "TREE"}]}]})",
                                           platform::LoadSceneMode::Single);
    auto* belt = scene->FindObject("Belt")->GetComponent<SelectController>();
    EXPECT_EQ(belt->type, SelectController::eType::CONVEYOR_BELT);
    EXPECT_EQ(belt->farmTypeIndex, 2);
    EXPECT_EQ(belt->elementIndex, 1);
    // The number 5 is taken as the enum value, which is BIRD.
    EXPECT_EQ(scene->FindObject("Drone")->GetComponent<SelectController>()->type, SelectController::eType::BIRD);
    // An unknown name does not stop the load: the component is still created, with type NONE, and
    // the error goes to the log.
    EXPECT_EQ(scene->FindObject("Odd")->GetComponent<SelectController>()->type, SelectController::eType::NONE);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "unknown selectType"));
}

}  // namespace
