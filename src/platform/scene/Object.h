#pragma once
// Base of everything that lives in a scene. Every object gets a slot in a
// generation-checked table; a Ref<T> to a destroyed object reads as absent,
// the way an engine's destroyed object compares to null.
#include <cstdint>
#include <string>

namespace platform {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    // False once the object has been destroyed (or marked for immediate destruction).
    bool IsAlive() const;

    // Looks up a live object by id; null when the slot was freed or reused.
    static Object* Find(ObjectId id);

protected:
    // Frees the slot now: handles read as absent from here on, even if the
    // memory is released later (at the end of the frame).
    void ReleaseId();

private:
    ObjectId id_;
};

// A weak, typed handle to an Object.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* object) : ptr_(object), id_(object ? object->Id() : ObjectId{}) {}  // NOLINT

    template <typename U>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

    T* Get() const { return ptr_ && Object::Find(id_) == static_cast<const Object*>(ptr_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    ObjectId id_;
};

}  // namespace platform
