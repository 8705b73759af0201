/*
 * Keeps the main list, the type lists and the slot numbers stored in each component in step.
 * Removal uses those numbers to blank entries without searching, and compaction closes the gaps
 * and rewrites the numbers.
 */
#include "platform/core/LiveComponents.h"

#include <algorithm>

namespace platform {

LiveComponents::~LiveComponents() {
    // What outlives the engine must not reach back into it.
    for (Component* c : all_)
        if (c) {
            c->live_ = nullptr;
            c->typeSlots_.clear();
        }
}

void LiveComponents::Add(Component* c) {
    // A component belongs to one list at a time; adding it again moves it to the end instead of
    // listing it twice.
    if (c->live_) c->live_->Remove(c);
    c->live_ = this;
    c->liveSlot_ = static_cast<uint32_t>(all_.size());
    all_.push_back(c);
    for (uint32_t i = 0; i < lists_.size(); ++i) Join(i, c);
}

void LiveComponents::Join(uint32_t listIndex, Component* c) {
    TypeList& list = lists_[listIndex];
    ++work_;
    // A null cast means the component is not of this type, so it gets no slot here.
    if (void* as = list.cast(c)) {
        c->typeSlots_.emplace_back(listIndex, static_cast<uint32_t>(list.entries.size()));
        list.entries.push_back({c, as});
    }
}

void LiveComponents::Remove(Component* c) {
    if (c->live_ != this) return;
    // Blanking instead of erasing keeps the slot numbers of all other components valid.
    all_[c->liveSlot_] = nullptr;
    ++holes_;
    for (const auto& [listIndex, slot] : c->typeSlots_) {
        TypeList& list = lists_[listIndex];
        list.entries[slot] = {nullptr, nullptr};
        ++list.holes;
        ++work_;
    }
    c->typeSlots_.clear();
    c->live_ = nullptr;
}

void LiveComponents::Compact() {
    if (holes_ > 0) {
        size_t kept = 0;
        for (Component* c : all_) {
            ++work_;
            if (!c) continue;
            // The stored slot must follow the move: for {A, null, B}, B goes from slot 2 to 1, and
            // a later Remove blanks slot 1.
            c->liveSlot_ = static_cast<uint32_t>(kept);
            all_[kept++] = c;
        }
        all_.resize(kept);
        holes_ = 0;
    }
    for (uint32_t i = 0; i < lists_.size(); ++i) {
        TypeList& list = lists_[i];
        if (list.holes == 0) continue;
        size_t kept = 0;
        for (const Entry& e : list.entries) {
            ++work_;
            if (!e.component) continue;
            for (auto& [listIndex, slot] : e.component->typeSlots_)
                if (listIndex == i) slot = static_cast<uint32_t>(kept);
            list.entries[kept++] = e;
        }
        list.entries.resize(kept);
        list.holes = 0;
    }
}

const LiveComponents::TypeList& LiveComponents::ListOf(std::type_index type, Cast cast) {
    auto found = listOfType_.find(type);
    if (found != listOfType_.end()) return lists_[found->second];
    const auto index = static_cast<uint32_t>(lists_.size());
    lists_.push_back({cast, {}, 0});
    listOfType_.emplace(type, index);
    // Walking in attach order gives a late list the same order as one filled by Add. The returned
    // reference holds until another new type grows lists_.
    for (Component* c : all_)
        if (c) Join(index, c);
    return lists_[index];
}

}  // namespace platform
