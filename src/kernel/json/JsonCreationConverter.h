#pragma once
// Creation converters make the objects of an abstract type: the whole JSON
// object is loaded, `Create` makes a fresh object for it, and the object's
// keys are then populated into that object. Writing renders the object by the
// default rules of its made type.
//
//   class ClanMemberJsonCreationConverter : public JsonCreationConverter<IClanMember, ClanMember> {
//       std::shared_ptr<ClanMember> Create(std::type_index, const nlohmann::ordered_json&) override;
//   };
//
// A member of the abstract type is a std::shared_ptr<IClanMember>; the JSON
// system uses the first creation converter in its list that accepts the type.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <typeindex>

#include "kernel/json/JsonConverters.h"

namespace kernel {

class IJsonCreationConverter {
public:
    virtual ~IJsonCreationConverter() = default;
    // The converter itself, as the JSON system lists it.
    virtual JsonConverter& Converter() = 0;
};

bool JsonFailCreation(JsonReadContext& ctx, std::type_index type, const char* why);

// T is the abstract type read; TMade the type Create makes (T itself when concrete).
template <typename T, typename TMade = T>
class JsonCreationConverter : public JsonConverter, public IJsonCreationConverter {
    static_assert(std::is_base_of_v<T, TMade> && !std::is_abstract_v<TMade>);

public:
    virtual std::shared_ptr<TMade> Create(std::type_index type, const nlohmann::ordered_json& object) = 0;

    JsonConverter& Converter() override { return *this; }
    bool CanConvert(std::type_index type) const override {
        return type == typeid(T) || type == typeid(TMade);
    }

    // `value` points at a std::shared_ptr<T>.
    void WriteJson(JsonWriter& writer, std::type_index, const void* value,
                   JsonWriteContext& ctx) override {
        const auto& held = *static_cast<const std::shared_ptr<T>*>(value);
        if (auto* made = dynamic_cast<const TMade*>(held.get())) {
            JsonCodec<TMade>::Write(writer, *made, ctx);
        } else {
            writer.Null();
            if (held)
                ctx.Fail("Cannot write " + JsonTypeName(typeid(*held)) +
                         ": not made by its creation converter.");
        }
    }

    // `target` points at a std::shared_ptr<T>, which receives the new object.
    bool ReadJson(JsonNode node, std::type_index type, void* target, JsonReadContext& ctx) override {
        if (!node.IsObject()) return JsonFailToken(ctx, node, type);
        std::shared_ptr<TMade> made = Create(type, node.raw());
        if (!made) return JsonFailCreation(ctx, type, "Create gave no object");
        if (!JsonCodec<TMade>::Read(node, made.get(), ctx)) return false;
        if (target) *static_cast<std::shared_ptr<T>*>(target) = std::move(made);
        return true;
    }
};

}  // namespace kernel
