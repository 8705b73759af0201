#pragma once
// An event of the UI tree (a click, a value change). Listeners added with an
// owner are skipped once the owner is destroyed, so no callback outlives the
// component that added it. Listeners may be added or removed while it is raised.
#include <functional>
#include <vector>

#include "platform/scene/Object.h"

namespace platform {

template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) { return Add(nullptr, std::move(listener)); }
    int AddListener(Object* owner, Listener listener) { return Add(owner, std::move(listener)); }
    void RemoveListener(int id) {
        for (auto& e : entries_)
            if (e.id == id) e.listener = nullptr;
    }
    void RemoveAllListeners() {
        for (auto& e : entries_) e.listener = nullptr;
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (const auto& e : entries_)
            if (e.listener && (!e.owned || e.owner)) ++n;
        return n;
    }

    void Invoke(Args... args) {
        ++depth_;
        size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            if (!entries_[i].listener || (entries_[i].owned && !entries_[i].owner)) continue;
            auto listener = entries_[i].listener;
            listener(args...);
        }
        if (--depth_ == 0) Compact();
    }

private:
    struct Entry {
        int id;
        bool owned;
        Ref<Object> owner;
        Listener listener;
    };
    int Add(Object* owner, Listener listener) {
        entries_.push_back({nextId_, owner != nullptr, Ref<Object>(owner), std::move(listener)});
        return nextId_++;
    }
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return !e.listener || (e.owned && !e.owner); });
    }

    std::vector<Entry> entries_;
    int nextId_ = 1;
    int depth_ = 0;
};

}  // namespace platform
