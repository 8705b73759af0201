#pragma once
// Shared pieces of the data suites: the fixture bundle, a static container
// with in-memory services, and the login-call shape a document is applied to.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ModelDocuments.h"
#include "RecordingAnalytics.h"
#include "data/GameDynamicModel.h"
#include "data/GameStaticModel.h"
#include "kernel/json/JsonSystem.h"
#include "platform/assets/TextResources.h"
#include "platform/core/Log.h"
#include "platform/device/PreferenceStore.h"

namespace datatest {

// The folder holding "Bundles/GameData_7.json" (tests run from the source tree).
inline const char* kFixtureContent = "tests/data/content";
inline const char* kFixtureBundle = "GameData_7.json";

inline std::string FixtureBundleText() {
    return platform::ContentTextResources(kFixtureContent)
        .Load(std::string("Bundles/") + kFixtureBundle)
        .value_or("");
}

using StaticModel = testsupport::StaticModel;
using DynamicModel = testsupport::DynamicModel;

// A fixture reply under "Replies/" of the fixture content.
inline std::string FixtureReplyText(const std::string& name) {
    return platform::ContentTextResources(kFixtureContent).Load("Replies/" + name).value_or("");
}

// A server reply whose "dynamicData" member refers to the player's state.
struct Reply : testsupport::DynamicDocument {
    int result = 0;
    template <typename V>
    void Visit(V& v) {
        v("result", result);
        DynamicDocument::Visit(v);
    }
};

// The member of a login call that refers to the static container.
using LoginCall = testsupport::StaticDocument;

class StaticModelFixture : public ::testing::Test {
protected:
    StaticModelFixture() { call.gameData = model; }
    corebase::JsonTarget Target() { return corebase::JsonTarget::Of(call); }
    bool Apply(const std::string& text) { return json->PopulateObject(text, call).ok(); }

    std::shared_ptr<kernel::JsonSystem> json = std::make_shared<kernel::JsonSystem>();
    std::shared_ptr<platform::MemoryPreferenceStore> prefs =
        std::make_shared<platform::MemoryPreferenceStore>();
    std::shared_ptr<platform::MemoryTextResources> packaged =
        std::make_shared<platform::MemoryTextResources>();
    std::shared_ptr<testsupport::RecordingAnalytics> analytics =
        std::make_shared<testsupport::RecordingAnalytics>();
    std::shared_ptr<StaticModel> model =
        std::make_shared<StaticModel>(corebase::GameStaticModelServices{json, prefs, packaged, analytics});
    LoginCall call;
    platform::CapturingLogSink log;
};

}  // namespace datatest
