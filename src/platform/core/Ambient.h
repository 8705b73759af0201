#pragma once
// A process-wide service with a default: static helpers (id generation, time
// texts, number formats) reach the clock, the random source, the culture and
// the localisation through it, and tests swap in a fake for one scope.
//
//   platform::WallClock::Get().UtcNow();
//   platform::FixedWallClock clock(...);
//   platform::WallClock::Scope use(clock);
//
// The default is declared next to each interface and defined in its .cpp.
#include <atomic>

namespace platform {

template <typename I>
class Ambient {
public:
    static I& Get() {
        if (I* p = current_.load()) return *p;
        return DefaultInstance();
    }
    // Not owned; null restores the default.
    static void Set(I* instance) { current_.store(instance); }

    // Uses an instance for the lifetime of the scope, then restores what was there.
    class Scope {
    public:
        explicit Scope(I& instance) : previous_(current_.exchange(&instance)) {}
        ~Scope() { current_.store(previous_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        I* previous_;
    };

private:
    static I& DefaultInstance();
    static inline std::atomic<I*> current_{nullptr};
};

}  // namespace platform
