#pragma once
// The device's games service (the platform's sign-in and player identity), as
// the sign-in code uses it. A sign-in ends in a callback with a success flag
// and the service's info text.
//
// UnavailableGamesService is the one this build has: there is no games service
// on the device, so every sign-in fails and nobody is signed in.
// ScriptedGamesService answers with the outcomes a test queues.
#include <deque>
#include <functional>
#include <string>

namespace platform {

class IGamesService {
public:
    using SignInCallback = std::function<void(bool success, const std::string& info)>;

    virtual ~IGamesService() = default;
    // Makes this the application's active games service.
    virtual void Activate() = 0;
    // Signs the local user in, asking the user when `interactive`.
    virtual void Authenticate(bool interactive, SignInCallback callback) = 0;
    virtual bool IsAuthenticated() const = 0;
    // The signed-in user's id; empty when nobody is signed in.
    virtual std::string LocalUserId() const = 0;
    virtual void SignOut() = 0;
    // Opens the service's achievements screen; `closed` runs when the player
    // leaves it (at once where the service has none).
    virtual void ShowAchievementsUI(std::function<void()> closed) {
        if (closed) closed();
    }
};

class UnavailableGamesService : public IGamesService {
public:
    static constexpr const char* kInfo = "No games service is available on this device";

    void Activate() override {}
    void Authenticate(bool, SignInCallback callback) override {
        if (callback) callback(false, kInfo);
    }
    bool IsAuthenticated() const override { return false; }
    std::string LocalUserId() const override { return {}; }
    void SignOut() override {}
};

class ScriptedGamesService : public IGamesService {
public:
    // The next sign-in succeeds as this user, or fails with this info text.
    void QueueSuccess(std::string userId) { outcomes_.push_back({true, std::move(userId)}); }
    void QueueFailure(std::string info) { outcomes_.push_back({false, std::move(info)}); }

    void Activate() override { ++activations; }
    // Answers at once with the next queued outcome; a failure when none is queued.
    void Authenticate(bool interactive, SignInCallback callback) override {
        lastInteractive = interactive;
        ++signIns;
        Outcome outcome = outcomes_.empty() ? Outcome{false, "nothing scripted"} : outcomes_.front();
        if (!outcomes_.empty()) outcomes_.pop_front();
        if (outcome.success) userId_ = outcome.text;
        if (callback) callback(outcome.success, outcome.success ? std::string() : outcome.text);
    }
    bool IsAuthenticated() const override { return !userId_.empty(); }
    std::string LocalUserId() const override { return userId_; }
    void SignOut() override {
        userId_.clear();
        ++signOuts;
    }

    int activations = 0, signIns = 0, signOuts = 0;
    bool lastInteractive = false;

private:
    struct Outcome {
        bool success;
        std::string text;
    };
    std::deque<Outcome> outcomes_;
    std::string userId_;
};

}  // namespace platform
