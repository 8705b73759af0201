/*
 * Checks how OpenBackend chooses between a window and the headless backend. Choose passes it a
 * factory for FakeWindow and a lookup into a map instead of the real environment, so the outcome
 * does not depend on the machine's display. FakeWindow counts its Open calls in the fixture, which
 * shows whether a window was tried and not only which backend came back.
 */
#include "platform/core/PlatformBackend.h"

#include <map>

#include "TestSupport.h"

using namespace platform;

namespace {

// A window that opens or not, as the test says.
class FakeWindow : public PlatformBackend {
public:
    explicit FakeWindow(bool opens, int* openCalls) : opens_(opens), openCalls_(openCalls) {}
    std::string name() const override { return "window"; }
    bool Open(Engine&) override {
        ++*openCalls_;
        return opens_;
    }
    bool PumpEvents() override { return true; }
    void Render() override {}
    bool drawsFrames() const override { return true; }
    bool Screenshot(const std::string&) override { return true; }
    void Close() override {}
    int frameCap() const override { return 60; }

private:
    bool opens_;
    // Points to the fixture's counter, so the count can still be read when the window itself has
    // been discarded after a failed Open.
    int* openCalls_;
};

class PlatformBackendTest : public testsupport::EngineFixture {
protected:
    std::unique_ptr<PlatformBackend> Choose(bool forceHeadless, std::map<std::string, std::string> env,
                                            bool windowOpens = true) {
        // Kept in a member because the lookup returns pointers into these strings; they stay valid
        // until the next Choose.
        env_ = std::move(env);
        return OpenBackend(
            engine, forceHeadless, [&] { return std::make_unique<FakeWindow>(windowOpens, &openCalls); },
            [this](const char* name) -> const char* {
                auto it = env_.find(name);
                // An unset variable gives null and one set to nothing gives "". The table below
                // tests both, and both must lead to headless.
                return it == env_.end() ? nullptr : it->second.c_str();
            });
    }
    int openCalls = 0;
    std::map<std::string, std::string> env_;
};

}  // namespace

TEST_F(PlatformBackendTest, TheWindowOnlyWithADisplayAndWhenNotForcedHeadless) {
    struct Case {
        const char* what;
        bool forceHeadless;
        std::map<std::string, std::string> env;
        const char* backend;
        int opens;
    } cases[] = {
        {"X display", false, {{"DISPLAY", ":3"}}, "window", 1},
        {"Wayland display", false, {{"WAYLAND_DISPLAY", "wayland-0"}}, "window", 1},
        {"no display", false, {}, "headless", 0},
        {"empty display", false, {{"DISPLAY", ""}}, "headless", 0},
        {"forced headless", true, {{"DISPLAY", ":3"}}, "headless", 0},
    };
    for (const auto& c : cases) {
        // The cases share one counter, so it starts again at zero for each.
        openCalls = 0;
        auto backend = Choose(c.forceHeadless, c.env);
        EXPECT_EQ(backend->name(), c.backend) << c.what;
        EXPECT_EQ(openCalls, c.opens) << c.what;
    }
}

TEST_F(PlatformBackendTest, AWindowThatDoesNotOpenFallsBackToHeadless) {
    // The display is set and headless is not forced, so the window is tried once, fails, and the
    // fallback leaves a warning.
    auto backend = Choose(false, {{"DISPLAY", ":3"}}, false);
    EXPECT_EQ(backend->name(), "headless");
    EXPECT_EQ(openCalls, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Backend: the window could not be opened; running headless"));
}

TEST_F(PlatformBackendTest, HeadlessDrawsNothingAndRunsUncapped) {
    HeadlessBackend headless;
    EXPECT_TRUE(headless.Open(engine));
    EXPECT_TRUE(headless.PumpEvents());
    EXPECT_FALSE(headless.drawsFrames());
    EXPECT_EQ(headless.frameCap(), 0);
    EXPECT_FALSE(headless.Screenshot("shot.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Screenshot 'shot.png' not written: the headless backend draws no frames"));
}
