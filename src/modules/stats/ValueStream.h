#pragma once
// An observable stream of a stat's current value. Subscribing gives a token;
// destroying the token unsubscribes. A stream made of a stat that is gone, and
// the empty stream (of the null stat), never emit.
//
//   auto token = hp->OnValueDecreased().Subscribe([](float v) { ShowDamage(v); });
#include <functional>
#include <memory>
#include <utility>

#include "platform/core/ReactiveProperty.h"

namespace modules {

class ValueStream {
public:
    using Observer = std::function<void(float)>;
    using Subscription = platform::ReactiveProperty<float>::Subscription;
    using Source = std::function<Subscription(Observer)>;

    ValueStream() = default;
    explicit ValueStream(Source source) : source_(std::move(source)) {}

    // Emits the current value at once, then every change (as the value it streams does).
    [[nodiscard]] Subscription Subscribe(Observer observer) const {
        return source_ ? source_(std::move(observer)) : Subscription();
    }
    // The values for which the predicate holds.
    ValueStream Where(std::function<bool(float)> predicate) const {
        auto source = source_;
        if (!source) return {};
        return ValueStream([source, predicate = std::move(predicate)](Observer observer) {
            return source([predicate, observer = std::move(observer)](float v) {
                if (predicate(v)) observer(v);
            });
        });
    }
    bool empty() const { return !source_; }

    // The stream of a property; it emits nothing once the property is gone.
    static ValueStream Of(const std::shared_ptr<platform::ReactiveProperty<float>>& property) {
        std::weak_ptr<platform::ReactiveProperty<float>> weak = property;
        return ValueStream([weak](Observer observer) {
            auto held = weak.lock();
            return held ? held->Subscribe([observer = std::move(observer)](const float& v) { observer(v); })
                        : Subscription();
        });
    }

private:
    Source source_;
};

}  // namespace modules
