/*
 * Checks the include-layer checker from the inside out: the mapping from path to unit, then the
 * verdict for one include, then the scan of a whole tree. The first test runs the scan over the
 * real sources, so a wrong-way include anywhere in the checked folders fails it. The two table
 * tests call UnitOfFile and CheckInclude directly and need no files. The last one writes a small
 * temporary tree with three bad includes among allowed ones and compares the exact texts reported.
 */
#include "IncludeLayers.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

// One violation per line, so a failing assertion shows each offending include and its rule instead
// of just a count.
std::string Listing(const std::vector<layers::Violation>& violations) {
    std::string text;
    for (const auto& v : violations) text += layers::ToText(v) + "\n";
    return text;
}

// The source tree itself: no include crosses the layers the wrong way.
TEST(IncludeLayersTest, TheTreeKeepsItsLayers) {
    // ORCHARD_SOURCE_DIR has to be defined for the compiler as a path string. The tree is read
    // from disk when the test runs, so the result follows the sources as they are then.
    const auto violations = layers::FindViolations(ORCHARD_SOURCE_DIR);
    EXPECT_TRUE(violations.empty()) << Listing(violations);
}

struct UnitCase {
    const char* path;
    const char* unit;
};

// The nested cases matter most: src/platform/sdl must not fall under platform, nor
// src/server/protocol under server, and a fuzz file whose name starts with server_ counts as
// orchard-server although fuzz/FuzzTarget.h is plain fuzz. An area folder that is not listed gives
// the same empty unit as a file outside the checked folders.
TEST(IncludeLayersTest, EveryCheckedFileBelongsToItsUnit) {
    const UnitCase cases[] = {
        {"src/kernel/bus/MessageBus.h", "kernel"},
        {"src/platform/core/Engine.cpp", "platform"},
        {"src/platform/sdl/SdlBackend.cpp", "platform/sdl"},
        {"src/server/protocol/ErrorCodes.h", "server/protocol"},
        {"src/server/calls/CallBase.h", "server"},
        {"server/CallRouter.cpp", "orchard-server"},
        {"app/orchard-server/main.cpp", "orchard-server"},
        {"app/orchard/GameBoot.cpp", "app"},
        {"fuzz/server_request.cpp", "orchard-server"},
        {"fuzz/save_loader.cpp", "fuzz"},
        {"fuzz/FuzzTarget.h", "fuzz"},
        {"tests/game/GameFakes.h", ""},
        {"src/unknown/Thing.h", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(layers::UnitOfFile(c.path), c.unit) << c.path;
}

struct IncludeCase {
    const char* unit;
    const char* include;
    bool system;
    bool allowed;
};

// Each row asks one question: may this unit write this include? The forbidden rows go both one
// step up (platform to kernel) and many steps up (kernel to game), so a check that compared only
// neighbouring layers would fail here.
TEST(IncludeLayersTest, AnAreaIncludesItselfAndTheAreasBeforeIt) {
    const IncludeCase cases[] = {
        {"kernel", "kernel/tasks/Task.h", false, true},
        {"kernel", "platform/core/Log.h", false, true},
        {"world", "game/GameController.h", false, true},
        {"screens", "world/GameWorld.h", false, true},
        {"game", "liveops/Quest.h", false, true},
        {"kernel", "game/GameController.h", false, false},
        {"liveops", "game/quests/IGameQuests.h", false, false},
        {"game", "screens/SplashScreen.h", false, false},
        {"platform", "kernel/bus/MessageBus.h", false, false},
        {"data", "presentation/mvc/IModel.h", false, false},
        // Files beside the includer and unknown folders are not layers.
        {"kernel", "Local.h", false, true},
        {"kernel", "nlohmann/json_fwd.hpp", true, true},
        // The window backend.
        {"app", "platform/sdl/SdlBackend.h", false, true},
        {"game", "platform/sdl/SdlBackend.h", false, false},
        {"platform", "platform/sdl/SdlBackend.h", false, false},
        {"platform/sdl", "platform/core/Engine.h", false, true},
        {"platform/sdl", "kernel/Kernel.h", false, false},
        {"platform/sdl", "SDL.h", true, true},
        {"world", "SDL.h", true, false},
        {"platform", "GL/gl.h", true, false},
        {"presentation", "imgui.h", true, false},
        // What orchard-server and the client share.
        {"server", "server/protocol/ErrorCodes.h", false, true},
        {"game", "server/protocol/ErrorCodes.h", false, true},
        {"kernel", "server/protocol/ErrorCodes.h", false, false},
        {"server/protocol", "platform/crypto/Crypto.h", false, true},
        {"server/protocol", "server/CoreServerSettings.h", false, false},
        {"server/protocol", "kernel/Kernel.h", false, false},
        {"orchard-server", "server/protocol/ErrorCodes.h", false, true},
        {"orchard-server", "platform/net/HttpTransport.h", false, true},
        {"orchard-server", "server/CoreServerSettings.h", false, false},
        {"orchard-server", "kernel/Kernel.h", false, false},
        {"app", "screens/ScreensComponents.h", false, true},
        // The fuzz targets of the client reach any area, not the window.
        {"fuzz", "game/save/SaveSystem.h", false, true},
        {"fuzz", "platform/sdl/SdlBackend.h", false, false},
        {"fuzz", "imgui.h", true, false},
    };
    for (const auto& c : cases) {
        const std::string rule = layers::CheckInclude(c.unit, c.include, c.system);
        // An empty rule means allowed, so only emptiness is compared. The wording of the rules is
        // pinned in the planted-tree test below, and here it just goes into the failure message.
        EXPECT_EQ(rule.empty(), c.allowed) << c.unit << " -> " << c.include << ": " << rule;
    }
}

// A tree with a planted wrong-way include among right ones: the check names it.
TEST(IncludeLayersTest, APlantedWrongWayIncludeIsFound) {
    testsupport::TempContent tree;
    tree.Write("src/game/GameController.h", "#pragma once\n#include \"kernel/Kernel.h\"\n");
    tree.Write("src/kernel/Kernel.h", "#pragma once\n#include \"platform/core/Engine.h\"\n");
    tree.Write("src/kernel/Planted.cpp",
               "#include \"kernel/Kernel.h\"\n\n// #include \"world/GameWorld.h\" is only a comment here\n"
               "  #  include \"game/GameController.h\"\n");
    tree.Write("server/Routes.cpp", "#include \"server/protocol/ErrorCodes.h\"\n#include \"server/calls/CallBase.h\"\n");
    tree.Write("app/orchard/main.cpp", "#include \"game/GameController.h\"\n#include \"platform/sdl/SdlBackend.h\"\n");
    // Both this file and the Markdown one below hold an include that would be wrong in src/kernel,
    // but tests/ is not a checked folder and .md is not a checked extension, so neither adds a
    // violation.
    tree.Write("tests/kernel/KernelTest.cpp", "#include \"game/GameController.h\"\n");
    tree.Write("src/kernel/Notes.md", "#include \"game/GameController.h\"\n");
    tree.Write("fuzz/save_loader.cpp", "#include \"game/save/SaveSystem.h\"\n");
    // CallRouter.h names no area and passes as a file beside the includer. Only the second line is
    // wrong, because the server_ prefix puts this file under the stricter orchard-server rule.
    tree.Write("fuzz/server_request.cpp", "#include \"CallRouter.h\"\n#include \"kernel/json/JsonSystem.h\"\n");

    const auto violations = layers::FindViolations(tree.root());
    // A fatal assertion, since the lines below index the first three entries and would read past
    // the end of a shorter list.
    ASSERT_EQ(violations.size(), 3u) << Listing(violations);
    // Violations come in path order, not in the order the files were written: fuzz/, then server/,
    // then src/, as "se" sorts before "sr".
    EXPECT_EQ(layers::ToText(violations[0]),
              "fuzz/server_request.cpp:2: #include \"kernel/json/JsonSystem.h\": orchard-server may not include kernel: "
              "it reaches only the platform and the protocol");
    EXPECT_EQ(layers::ToText(violations[1]),
              "server/Routes.cpp:2: #include \"server/calls/CallBase.h\": orchard-server may not include server: "
              "it reaches only the platform and the protocol");
    EXPECT_EQ(layers::ToText(violations[2]),
              "src/kernel/Planted.cpp:4: #include \"game/GameController.h\": kernel may not include game (a later layer)");
}

}  // namespace
