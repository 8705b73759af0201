#pragma once
// The object a game-data document or a server reply is applied to, with the
// JSON form of its type: the login call whose "gameData" member refers to the
// static container, or the container itself.
//
//   staticModel.UseBundleInCache(corebase::JsonTarget::Of(loginCall), name, crc);
#include "kernel/json/IJsonSystem.h"

namespace corebase {

class JsonTarget {
public:
    template <typename T>
    static JsonTarget Of(T& object) {
        return JsonTarget(kernel::JsonType::Of<T>(), &object);
    }
    const kernel::JsonType& type() const { return *type_; }
    void* object() const { return object_; }

private:
    JsonTarget(const kernel::JsonType& type, void* object) : type_(&type), object_(object) {}
    const kernel::JsonType* type_;
    void* object_;
};

}  // namespace corebase
