/*
 * Keeps handlers in the order added and runs those whose owner is still alive.
 */
#include "presentation/mvc/View.h"

#include <algorithm>

namespace presentation {

void ViewEvent::Add(platform::Component* owner, Handler handler) {
    entries_.push_back({owner, owner, std::move(handler)});
}

void ViewEvent::Remove(const platform::Component* owner) {
    // The key is compared as a bare address, so one call drops each handler that owner added.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == owner; }),
                   entries_.end());
}

void ViewEvent::Raise(ViewBase& view) {
    auto entries = entries_;  // handlers may remove themselves
    for (auto& e : entries)
        if (e.owner && e.handler) e.handler(view);
}

}  // namespace presentation
