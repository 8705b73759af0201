/*
 * Plays a rewarded video and an offerwall by timer instead of asking a network. Start queues the
 * availability notice, and the two Show methods set showing_, queue what the listeners are to
 * hear, and queue a closing call that clears showing_, removes the screen and then notifies. That
 * one flag keeps a video and the offerwall from overlapping. Listeners are called from these
 * queued calls, not from inside Start or Show. With a window a canvas with a count-down covers the
 * scene meanwhile; headless, the timers alone run.
 */
#include "platform/device/LocalAdMediation.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/assets/SettingsMember.h"
#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;
using Result = LocalAdSettings::Result;

constexpr int kScreenSortingOrder = 30000;  // above every screen of the game

template <typename T>
void Read(const Json& json, const char* key, T& out) {
    ReadSettingsMember(json, "LocalAdSettings", key, out);
}

// A label filling the band of the screen between `bottom` and `top` (fractions of its height).
Label* Band(GameObject& parent, const char* name, float bottom, float top, const std::string& text) {
    GameObject* object = parent.CreateChild(name);
    auto* rect = object->AddComponent<RectTransform>();
    // With a zero sizeDelta the rect is exactly its anchors: the middle 80% of the width and, for
    // the title's 0.56 to 0.64, 8% of the height.
    rect->anchorMin = {0.1f, bottom};
    rect->anchorMax = {0.9f, top};
    rect->sizeDelta = {0, 0};
    auto* label = object->AddComponent<Label>();
    label->raycastTarget = false;
    label->SetText(text);
    return label;
}

}  // namespace

LocalAdSettings LocalAdSettings::FromJson(const nlohmann::ordered_json& json) {
    LocalAdSettings s;
    if (!json.is_object()) {
        Log::Error("Settings asset 'LocalAdSettings' is not an object; using its defaults");
        return s;
    }
    Read(json, "available", s.available);
    Read(json, "availableAfterSeconds", s.availableAfterSeconds);
    Read(json, "videoSeconds", s.videoSeconds);
    Read(json, "headlessSeconds", s.headlessSeconds);
    Read(json, "failureCode", s.failureCode);
    Read(json, "offerwallAvailable", s.offerwallAvailable);
    // Stays empty when the asset has no such member, which passes the chain below without a log
    // and keeps the default.
    std::string result;
    Read(json, "headlessResult", result);
    if (result == "Rewarded")
        s.headlessResult = Result::Rewarded;
    else if (result == "Closed")
        s.headlessResult = Result::Closed;
    else if (result == "Failed")
        s.headlessResult = Result::Failed;
    else if (!result.empty())
        Log::Error("Settings asset 'LocalAdSettings': \"headlessResult\" " + result +
                   " is none of Rewarded, Closed, Failed; kept Rewarded");
    return s;
}

LocalAdMediation::LocalAdMediation(Engine& engine, LocalAdSettings settings, bool window)
    : engine_(engine), settings_(settings), window_(window), calls_(engine) {}

// The screen is kept across scene loads, so it has to be removed here. This uses engine_, which
// must therefore outlive this object.
LocalAdMediation::~LocalAdMediation() { CloseScreen(); }

void LocalAdMediation::Subscribe(IAdMediationListener* listener) {
    // Null and repeated listeners are ignored, so a listener hears each notice once. The pointers
    // are not owned.
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void LocalAdMediation::Unsubscribe(IAdMediationListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

template <typename F>
void LocalAdMediation::Notify(F&& notice) {
    // A handler may subscribe or unsubscribe while it runs, so the loop walks a copy and checks
    // the live list before each call. If A's handler removes B, B is skipped; a listener added
    // meanwhile waits for the next notice.
    const auto listeners = listeners_;
    for (auto* l : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) notice(*l);
}

void LocalAdMediation::Start(const std::string&) {
    if (started_) return;
    started_ = true;
    // started_ is already set, so the offerwall can still be available when videos are not.
    if (!settings_.available) return;
    calls_.Post(settings_.availableAfterSeconds, [this] {
        available_ = true;
        Notify([](IAdMediationListener& l) { l.OnRewardedVideoAvailabilityChanged(true); });
    });
}

void LocalAdMediation::ShowRewardedVideo() {
    if (showing_) return;
    if (!available_) {
        // showing_ stays false here, so a refused request does not block the next one.
        calls_.Post(0, [this] {
            Notify([this](IAdMediationListener& l) { l.OnRewardedVideoShowFailed(settings_.failureCode); });
        });
        return;
    }
    showing_ = true;
    // In a window the video always ends with the reward; headlessResult and headlessSeconds count
    // only without one.
    const Result result = window_ ? Result::Rewarded : settings_.headlessResult;
    const double seconds = window_ ? settings_.videoSeconds : settings_.headlessSeconds;
    // A show that is going to fail sends no opened notice, only the failure once its seconds are
    // over.
    if (result != Result::Failed)
        calls_.Post(0, [this] { Notify([](IAdMediationListener& l) { l.OnRewardedVideoOpened(); }); });
    if (window_) {
        OpenScreen("Rewarded video");
        CountDown(engine_.unscaledTime() + seconds);
    }
    calls_.Post(seconds, [this, result] { EndVideo(result); });
}

void LocalAdMediation::EndVideo(Result result) {
    // The flag and the screen are cleared before the notices, so a handler can show the next video
    // at once. Notifying first would have that request ignored, as showing_ would still be true.
    showing_ = false;
    CloseScreen();
    switch (result) {
        case Result::Rewarded:
            Notify([](IAdMediationListener& l) { l.OnRewardedVideoRewarded(); });
            Notify([](IAdMediationListener& l) { l.OnRewardedVideoClosed(); });
            break;
        case Result::Closed:
            Notify([](IAdMediationListener& l) { l.OnRewardedVideoClosed(); });
            break;
        case Result::Failed:
            Notify([this](IAdMediationListener& l) { l.OnRewardedVideoShowFailed(settings_.failureCode); });
            break;
    }
}

void LocalAdMediation::ShowOfferwall() {
    // A refused offerwall is silent, unlike an unavailable video, which sends a failure notice.
    if (showing_ || !IsOfferwallAvailable()) return;
    showing_ = true;
    calls_.Post(0, [this] { Notify([](IAdMediationListener& l) { l.OnOfferwallOpened(); }); });
    const double seconds = window_ ? settings_.videoSeconds : settings_.headlessSeconds;
    if (window_) {
        OpenScreen("Offerwall");
        CountDown(engine_.unscaledTime() + seconds);
    }
    calls_.Post(seconds, [this] {
        showing_ = false;
        CloseScreen();
        Notify([](IAdMediationListener& l) { l.OnOfferwallClosed(); });
    });
}

void LocalAdMediation::OpenScreen(const std::string& title) {
    Scene* scene = engine_.GetActiveScene();
    // Without an active scene there is no screen and no count-down, but the queued closing call
    // still ends the show.
    if (!scene) return;
    GameObject* root = scene->CreateRoot("LocalVideoAd");
    engine_.DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->sortingOrder = kScreenSortingOrder;
    root->AddComponent<Image>()->color = {0.06f, 0.07f, 0.1f, 0.96f};  // takes every tap while it shows
    Band(*root, "Title", 0.56f, 0.64f, title);
    Band(*root, "Note", 0.48f, 0.53f, "local ad network");
    countdown_ = Band(*root, "Countdown", 0.36f, 0.44f, "");
    screen_ = root;
}

void LocalAdMediation::CountDown(double endsAt) {
    Label* label = countdown_.Get();
    if (!label) return;
    // Rounds up: with 2.6 seconds left it shows "3 s". The 1e-6 keeps a rounding error such as
    // 3.0000001 from showing as 4, and the maximum keeps a late frame from going below 0.
    const int left = std::max(0, static_cast<int>(std::ceil(endsAt - engine_.unscaledTime() - 1e-6)));
    label->SetText(std::to_string(left) + " s");
    // Queues itself again until CloseScreen resets countdown_, when the check above ends the
    // chain.
    calls_.Post(0, [this, endsAt] { CountDown(endsAt); });
}

void LocalAdMediation::CloseScreen() {
    if (GameObject* screen = screen_.Get()) engine_.Destroy(screen);
    screen_.Reset();
    countdown_.Reset();
}

}  // namespace platform
