/*
 * Gives each object an id made of a slot index and a generation, kept in one table that
 * construction, release and lookup share. Releasing raises the slot's generation, so an old id
 * stops matching even after the slot is reused. The destructor releases as well, and zeroing the
 * object's own generation makes a second release do nothing.
 */
#include "platform/scene/Object.h"

#include <vector>

namespace platform {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used
    std::vector<uint32_t> free;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

Object::Object() {
    auto& t = table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = this;
    id_ = {index, t.slots[index].generation};
}

Object::~Object() { ReleaseId(); }

void Object::ReleaseId() {
    if (id_.generation == 0) return;
    auto& slot = table().slots[id_.index];
    slot.object = nullptr;
    ++slot.generation;
    // On wrap-around the counter skips 0, which is kept for ids that name nothing.
    if (slot.generation == 0) slot.generation = 1;
    table().free.push_back(id_.index);
    id_.generation = 0;
}

bool Object::IsAlive() const { return id_.generation != 0; }

Object* Object::Find(ObjectId id) {
    auto& t = table();
    if (id.generation == 0 || id.index >= t.slots.size()) return nullptr;
    const auto& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace platform
