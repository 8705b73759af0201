/*
 * Common base of the UI tests: its constructor prepares the engine, a test then loads a scene from
 * JSON text, and the driver acts on the objects by path.
 */
#pragma once
// An engine with the platform's components registered, a 1000 x 2000 screen
// and a driver, for the UI tree's tests.
#include <ostream>
#include <string>

#include "TestSupport.h"
#include "platform/core/PlatformComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/testing/UiTestDriver.h"
#include "platform/ui/Screen.h"

namespace platform {
// These printers live in the namespace of their types because GoogleTest finds PrintTo by
// argument-dependent lookup.
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(x " << r.x << ", y " << r.y << ", w " << r.width << ", h " << r.height << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) { *os << c.ToHex(); }
}  // namespace platform

namespace uitest {

class UiFixture : public testsupport::EngineFixture {
protected:
    explicit UiFixture(const std::string& contentRoot = testsupport::ContentRoot()) : EngineFixture(contentRoot) {
        // Done in the constructor, so a derived SetUp can load scenes at once.
        platform::RegisterPlatformComponents(engine.registry());
        platform::Screen::Current().SetSize(1000, 2000);
    }
    platform::Scene* Load(const std::string& json, const std::string& name = "UI") {
        // Additive loading keeps scenes that are already open.
        return engine.LoadSceneFromText(name, json, platform::LoadSceneMode::Additive);
    }
    platform::UiTestDriver driver{engine, testsupport::kFrame};
};

}  // namespace uitest
