#pragma once
// A reference to a shared model of any type, filled in place when the JSON
// member it stands for is read: a server call names its shared models (the
// static and dynamic game data, the ranking data) through it without knowing
// their concrete types. The installer that binds a model knows its type:
//
//   container.BindInstance(std::make_shared<kernel::JsonModelRef>(kernel::JsonModelRef::Of(model)), "gameData");
//
// An unset reference ignores what arrives; a null member leaves the model as
// it is. Writing renders the model, or null when unset.
#include <memory>
#include <typeindex>

#include "kernel/json/IJsonSystem.h"

namespace kernel {

class JsonModelRef {
public:
    JsonModelRef() = default;
    template <typename T>
    static JsonModelRef Of(std::shared_ptr<T> model) {
        JsonModelRef ref;
        if (model) {
            ref.object_ = std::shared_ptr<void>(model, model.get());
            ref.type_ = &JsonType::Of<T>();
        }
        return ref;
    }
    explicit operator bool() const { return object_ != nullptr; }
    // The model, when it is a T; none otherwise.
    template <typename T>
    std::shared_ptr<T> As() const {
        if (!type_ || type_->type != typeid(T)) return nullptr;
        return std::static_pointer_cast<T>(object_);
    }
    const void* object() const { return object_.get(); }
    void* object() { return object_.get(); }
    const JsonType* type() const { return type_; }

private:
    std::shared_ptr<void> object_;
    const JsonType* type_ = nullptr;
};

template <>
struct JsonCodec<JsonModelRef> {
    static void Write(JsonWriter& w, const JsonModelRef& v, JsonWriteContext& ctx) {
        if (v) v.type()->write(w, v.object(), ctx);
        else w.Null();
    }
    // The check pass (no target) accepts anything: only the model knows its form.
    static bool Read(JsonNode n, JsonModelRef* target, JsonReadContext& ctx) {
        if (!target || !*target || n.IsNull()) return true;
        return target->type()->read(n, target->object(), ctx);
    }
    static bool IsNull(const JsonModelRef& v) { return !v; }
};

}  // namespace kernel
