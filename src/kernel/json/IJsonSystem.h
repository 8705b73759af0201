#pragma once
// The one service through which records become JSON text and back: server
// replies are merged into call objects and shared models with it, the game
// data and the save are read and written with it.
//
// Text form: compact; every member under its declared name; nulls written as
// null (except in the dictionary merge); enumerations as integers (read as an
// integer or as a name in any case); floating-point numbers in their shortest
// form with ".0" on whole numbers; keys that match no member ignored, absent
// keys leave their member as it is, a key that matches no member exactly is
// matched ignoring case; at most 64 nested objects and arrays. Names and
// texts may also be written in single quotes ({'name': 'text'}).
//
// Bad text (malformed, a value of the wrong kind, nested too deep) is reported
// in the returned status and leaves the target as it was.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "kernel/json/JsonCreationConverter.h"

namespace kernel {

// The JSON operations of one type, for the type-erased core of the service.
struct JsonType {
    std::type_index type;
    bool (*read)(JsonNode, void*, JsonReadContext&);
    void (*write)(JsonWriter&, const void*, JsonWriteContext&);
    std::shared_ptr<void> (*make)();

    template <typename T>
    static const JsonType& Of() {
        static const JsonType t{
            typeid(T),
            [](JsonNode n, void* target, JsonReadContext& c) { return JsonCodec<T>::Read(n, static_cast<T*>(target), c); },
            [](JsonWriter& w, const void* v, JsonWriteContext& c) { JsonCodec<T>::Write(w, *static_cast<const T*>(v), c); },
            []() -> std::shared_ptr<void> { return std::make_shared<T>(); }};
        return t;
    }
};

class IJsonSystem {
public:
    virtual ~IJsonSystem() = default;

    // A new T read from the text; none when the text is bad (see `status`) or null.
    template <typename T>
    std::optional<T> DeserializeObject(std::string_view rawData, JsonStatus* status = nullptr) {
        auto made = std::static_pointer_cast<T>(DeserializeObject(JsonType::Of<T>(), rawData, status));
        if (!made) return std::nullopt;
        return std::optional<T>(std::move(*made));
    }
    // A new object of the given type read from the text, or null.
    virtual std::shared_ptr<void> DeserializeObject(const JsonType& type, std::string_view rawData,
                                                    JsonStatus* status = nullptr) = 0;

    // Reads the text into the existing object by the populate rules.
    template <typename T>
    JsonStatus PopulateObject(std::string_view rawData, T& target) {
        return Populate(rawData, JsonType::Of<T>(), &target, false);
    }

    // Merges one id-keyed map into another: a known key's record is written
    // without its null (and empty) members and that text populated into the
    // record already held, which stays the same object; its lists are replaced,
    // not appended to. An unknown key takes the incoming value itself. No key
    // is removed. An error ends the merge; entries merged before it stay merged.
    template <typename Map>
    JsonStatus PopulateDictionary(Map& data, const Map& deserialized);

    template <typename T>
    std::string SerializeObject(const T& data, JsonStatus* status = nullptr) {
        std::string out;
        JsonStatus s = Serialize(JsonType::Of<T>(), &data, out, false);
        if (!s) out.clear();
        if (status) *status = s;
        return out;
    }

    // The same on parsed trees, for callers that hold one already.
    template <typename T>
    std::optional<T> DeserializeTree(const nlohmann::ordered_json& tree, JsonStatus* status = nullptr) {
        auto made = std::static_pointer_cast<T>(DeserializeTree(JsonType::Of<T>(), tree, status));
        if (!made) return std::nullopt;
        return std::optional<T>(std::move(*made));
    }
    template <typename T>
    JsonStatus PopulateTree(const nlohmann::ordered_json& tree, T& target) {
        return PopulateTree(tree, JsonType::Of<T>(), &target, false);
    }

    // The type-erased core the templates go through. `replaceLists` is the
    // dictionary merge's treatment of growable lists; `omitNulls` its writing.
    virtual JsonStatus Populate(std::string_view rawData, const JsonType& type, void* target, bool replaceLists) = 0;
    virtual std::shared_ptr<void> DeserializeTree(const JsonType& type, const nlohmann::ordered_json& tree,
                                                  JsonStatus* status) = 0;
    virtual JsonStatus PopulateTree(const nlohmann::ordered_json& tree, const JsonType& type, void* target,
                                    bool replaceLists) = 0;
    virtual JsonStatus Serialize(const JsonType& type, const void* value, std::string& out, bool omitNulls) = 0;
};

template <typename Map>
JsonStatus IJsonSystem::PopulateDictionary(Map& data, const Map& deserialized) {
    using V = typename Map::mapped_type;
    const JsonType& type = JsonType::Of<V>();
    for (const auto& [key, incoming] : deserialized) {
        auto it = data.find(key);
        if (it == data.end()) {
            data.emplace(key, incoming);
            continue;
        }
        if (JsonIsNull(incoming)) continue;  // nothing to merge
        if (JsonIsNull(it->second)) {
            it->second = incoming;
            continue;
        }
        std::string text;
        if (JsonStatus s = Serialize(type, &incoming, text, true); !s) return s;
        if (JsonStatus s = Populate(text, type, &it->second, true); !s) return s;
    }
    return JsonStatus::Ok();
}

}  // namespace kernel
