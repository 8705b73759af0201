/*
 * Checks how the main camera is chosen: cameras not marked main and those on inactive objects are
 * passed over, and the first remaining one wins.
 */
#include "platform/graphics/Camera.h"

#include "TestSupport.h"
#include "platform/ui/Screen.h"

using namespace platform;

class CameraTest : public testsupport::EngineFixture {};

TEST_F(CameraTest, TheMainCameraIsTheFirstActiveOneMarkedSo) {
    Scene* scene = engine.CreateScene("Main");
    EXPECT_EQ(Camera::main(), nullptr);
    scene->CreateRoot("Snapshot")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr) << "a camera not marked main";
    GameObject* first = scene->CreateRoot("Main Camera");
    auto* main = first->AddComponent<Camera>();
    main->mainCamera = true;
    auto* second = scene->CreateRoot("Other")->AddComponent<Camera>();
    second->mainCamera = true;
    EXPECT_EQ(Camera::main(), main);
    first->SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    // The aspect is width over height of the current screen: 768 / 1024 = 0.75.
    Screen::Current().SetSize(768, 1024);
    EXPECT_FLOAT_EQ(second->aspect(), 0.75f);
}
