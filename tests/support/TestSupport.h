#pragma once
// Shared helpers of the test suites: an engine stepped with a fixed frame time.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace testsupport {

constexpr float kFrame = 1.0f / 60.0f;

// Where the packaged content lives (set by CTest; the source tree's content/ otherwise).
std::string ContentRoot();

// A folder of scene and settings files made for one test, removed afterwards.
class TempContent {
public:
    TempContent();
    ~TempContent();
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;
    const std::string& root() const { return root_; }
    void Write(const std::string& relativePath, const std::string& text) const;

private:
    std::string root_;
};

// For tests that talk over real sockets: steps the engine with kFrame until
// `done` holds, calling `wait` between frames (a transport's wait for network
// activity); gives up after `wallSeconds` of real time. True when done.
bool StepUntil(platform::Engine& engine, const std::function<bool()>& done, const std::function<void()>& wait,
               double wallSeconds = 10);

class EngineFixture : public ::testing::Test {
protected:
    explicit EngineFixture(const std::string& contentRoot = ContentRoot()) : engine(contentRoot) {}
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }
    platform::Engine engine;
    platform::CapturingLogSink log;
};

}  // namespace testsupport
