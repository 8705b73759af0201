// The benches of their shipped scenes, driven as a developer drives them: the
// six assertion buttons tapped, the audio keys pressed.
#include "devtools/selftests/Benches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "AllComponents.h"
#include "RecordingAnalytics.h"
#include "TestSupport.h"
#include "kernel/di/CompositionRoot.h"
#include "platform/core/RandomSource.h"
#include "platform/input/Keyboard.h"
#include "platform/media/AudioSource.h"
#include "platform/testing/UiTestDriver.h"

namespace devtools {
namespace {

class BenchScene : public testsupport::EngineFixture {
protected:
    // Each test names its own scene. Components are registered and analytics bound before the
    // load, and one frame is stepped after it, so a test begins with the scene already running.
    void Load(const std::string& scene) {
        orchard::RegisterAllComponents(engine.registry());
        auto project = std::make_shared<kernel::DiContainer>(nullptr, "ProjectContext");
        project->BindInstance<kernel::IAnalyticsProvider>(analytics);
        root = std::make_unique<kernel::CompositionRoot>(engine, project);
        ASSERT_NE(engine.LoadScene(scene, platform::LoadSceneMode::Single), nullptr);
        Step();
    }
    std::vector<std::string> Reports() const {
        std::vector<std::string> messages;
        // Keeps only the first line of each message, so the table below needs no further detail. A
        // message without a line break stays whole, because find then returns npos and substr
        // takes everything.
        for (const auto& e : analytics->errors) messages.push_back(e.Message.substr(0, e.Message.find('\n')));
        return messages;
    }
    // The container shares this very object, so a test can clear the errors between taps and read
    // what the scene reported.
    std::shared_ptr<testsupport::RecordingAnalytics> analytics = std::make_shared<testsupport::RecordingAnalytics>();
    std::unique_ptr<kernel::CompositionRoot> root;
};

TEST_F(BenchScene, EachAssertionButtonMakesItsFixedCalls) {
    Load("TestAssertions");
    platform::UiTestDriver ui(engine);
    struct Case {
        int button;
        std::vector<std::string> reports;
        size_t oks;
    };
    // Expected reports in the order they are made, and the number of "OK" lines. Button 6 alone
    // mixes both: three reports and two OKs from one tap.
    const std::vector<Case> cases = {
        {1, {}, 0},
        {2, {"Not equal values"}, 0},
        {3, {"It is equal."}, 0},
        {4, {"It is not null."}, 0},
        {5, {"It is null."}, 0},
        {6, {"Class is null.", "Class is not null", "Is not true"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // One loaded scene serves all six taps. Without clearing both records, the report of
        // button 2 would still be there when button 3 is checked.
        analytics->errors.clear();
        log.Clear();
        char path[64];
        // The button number is padded to two digits: 1 gives "Canvas/AssertButton01".
        std::snprintf(path, sizeof path, "Canvas/AssertButton%02d", c.button);
        ASSERT_TRUE(ui.Tap(path)) << ui.lastError();
        EXPECT_EQ(Reports(), c.reports);
        for (const auto& e : analytics->errors) EXPECT_EQ(e.Name, "ASSERTION_FAILED");
        EXPECT_EQ(log.Count(platform::LogLevel::Info, "OK"), c.oks);
    }
}

TEST_F(BenchScene, TheAudioKeysPlayTheirSounds) {
    Load("TestAudioSystem");
    platform::ScriptedRandomSource random;
    // The draws are used in the order queued: the low-priority sound takes 3 and becomes
    // interface3, the high-priority one takes 4 and becomes sword-unsheathe4. Swapping the two
    // lines would change both names.
    random.QueueRange(3);
    random.QueueRange(4);
    // Declared after random, so it is destroyed first and the scripted source outlives its use.
    platform::RandomSource::Scope useRandom(random);
    auto& keys = engine.Service<platform::Keyboard>();
    keys.Press(platform::KeyCode::A);
    keys.Press(platform::KeyCode::B);
    keys.Press(platform::KeyCode::M);
    Step();
    const auto lines = log.Lines(platform::LogLevel::Info);
    std::vector<std::string> playing;
    for (const auto& l : lines)
        if (l.rfind("Playing", 0) == 0) playing.push_back(l);
    // Both in the frame the keys went down, the low-priority one first.
    EXPECT_EQ(playing, (std::vector<std::string>{"Playing low priority sound interface3",
                                                 "Playing high priority sound sword-unsheathe4"}));
    // The music started by M writes no "Playing" line, so it is checked through the sources
    // themselves. Sorting makes the check independent of the order in which sources are found; the
    // capital T puts TestMusic first.
    std::vector<std::string> clips;
    for (auto* source : engine.FindObjectsOfType<platform::AudioSource>())
        if (source->isPlaying() && source->clip.Get()) clips.push_back(source->clip.Get()->name());
    std::sort(clips.begin(), clips.end());
    EXPECT_EQ(clips, (std::vector<std::string>{"TestMusic", "interface3", "sword-unsheathe4"}));
    // Held keys do not play again.
    keys.NewFrame();
    // The keys were never released: NewFrame only ends their just-pressed state. The log is
    // emptied too, or the lines of the first frame would still match.
    log.Clear();
    Step();
    EXPECT_FALSE(log.Contains(platform::LogLevel::Info, "Playing"));
}

// With video ads off in the (here absent) static configuration, both buttons
// only log: nothing is shown and, with no callback, nothing is answered.
TEST_F(BenchScene, TheVideoButtonsAskTheVideoServiceWithoutACallback) {
    Load("TestVideoSystem");
    platform::UiTestDriver ui(engine);
    ASSERT_TRUE(ui.Tap("Canvas/PreloadButton")) << ui.lastError();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Canceling video preload. Video Ads are disabled in the config file."));
    ASSERT_TRUE(ui.Tap("Canvas/ShowButton")) << ui.lastError();
    EXPECT_TRUE(log.Lines(platform::LogLevel::Error).empty());
}

}  // namespace
}  // namespace devtools
