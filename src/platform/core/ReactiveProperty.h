#pragma once
// A value that tells its observers when it changes. A new observer receives
// the current value at once; setting an equal value notifies nobody. A
// subscription is a token: destroying it unsubscribes, so no observer outlives
// its owner.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

template <typename T>
class ReactiveProperty {
    struct State {
        T value{};
        std::vector<std::pair<int, std::function<void(const T&)>>> observers;
        int nextId = 0;
    };

public:
    class Subscription {
    public:
        Subscription() = default;
        Subscription(std::weak_ptr<State> state, int id) : state_(std::move(state)), id_(id) {}
        Subscription(Subscription&& o) noexcept : state_(std::move(o.state_)), id_(o.id_) { o.state_.reset(); }
        Subscription& operator=(Subscription&& o) noexcept {
            if (this != &o) {
                Dispose();
                state_ = std::move(o.state_);
                id_ = o.id_;
                o.state_.reset();
            }
            return *this;
        }
        ~Subscription() { Dispose(); }
        void Dispose() {
            if (auto s = state_.lock()) {
                auto& list = s->observers;
                for (auto it = list.begin(); it != list.end(); ++it)
                    if (it->first == id_) {
                        list.erase(it);
                        break;
                    }
            }
            state_.reset();
        }

    private:
        std::weak_ptr<State> state_;
        int id_ = 0;
    };

    ReactiveProperty() : state_(std::make_shared<State>()) {}
    explicit ReactiveProperty(T value) : ReactiveProperty() { state_->value = std::move(value); }
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;
    ReactiveProperty(ReactiveProperty&&) noexcept = default;
    ReactiveProperty& operator=(ReactiveProperty&&) noexcept = default;

    const T& Value() const { return state_->value; }
    void SetValue(T value) {
        if (value == state_->value) return;
        state_->value = std::move(value);
        auto observers = state_->observers;  // observers may unsubscribe while notified
        for (auto& [id, f] : observers) f(state_->value);
    }
    // Sets the value and notifies every observer, even when it is equal.
    void SetValueAndForceNotify(T value) {
        state_->value = std::move(value);
        auto observers = state_->observers;
        for (auto& [id, f] : observers) f(state_->value);
    }
    [[nodiscard]] Subscription Subscribe(std::function<void(const T&)> observer) {
        int id = ++state_->nextId;
        state_->observers.emplace_back(id, observer);
        observer(state_->value);
        return Subscription(state_, id);
    }

private:
    std::shared_ptr<State> state_;
};

using IntReactiveProperty = ReactiveProperty<int>;
using StringReactiveProperty = ReactiveProperty<std::string>;

}  // namespace platform
