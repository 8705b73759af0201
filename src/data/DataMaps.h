#pragma once
// The id-keyed maps of the static and dynamic containers and how each reads
// a document or a reply. All keep their entries in the order ids first came.
//
//   StaticMap   every entry the document names takes a newly read record;
//               the others stay (static data).
//   MergedMap   an entry the reply names is merged into the record already
//               held, which stays the same object; new ids are added; none
//               is removed (the player's state).
//   ReplacedMap the reply's map replaces the whole map (sales).
//
// A map member that is null changes nothing, and so does an entry whose
// value is null; both are logged. The member's JSON name is given
// at construction for those log lines.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "kernel/collections/OrderedMap.h"
#include "kernel/json/IJsonSystem.h"
#include "kernel/json/JsonCodec.h"
#include "platform/core/Misuse.h"

namespace corebase {

template <typename V>
using IdMap = kernel::OrderedMap<std::string, V>;

// The JSON service given, or a plain one (writing a map needs no converter
// beyond the fixed ones).
kernel::IJsonSystem& JsonOrPlain(kernel::IJsonSystem* json);

// "#GameData# Member <name> is null; left as it was"
void LogNullMember(const std::string& name);
// "#GameData# Entry <id> of <name> is null; left as it was"
void LogNullEntry(const std::string& name, const std::string& id);

template <typename V>
class StaticMap : public IdMap<V> {
public:
    explicit StaticMap(std::string name = {}) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

template <typename V>
class ReplacedMap : public IdMap<V> {
public:
    explicit ReplacedMap(std::string name = {}) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

// Merging needs the JSON service; a map without one can be read only into
// an empty map (programmer misuse otherwise).
class MergedMapBase {
public:
    kernel::IJsonSystem* json() const { return json_; }
    void SetJson(kernel::IJsonSystem* json) { json_ = json; }

private:
    kernel::IJsonSystem* json_ = nullptr;
};

template <typename V>
class MergedMap : public IdMap<V>, public MergedMapBase {
public:
    explicit MergedMap(std::string name = {}) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

// Stores the record under the id, adding or replacing the entry; a record
// that is not of the map's own record type is stored as none.
template <typename T, typename Base>
void StoreRecord(IdMap<std::shared_ptr<T>>& map, const std::string& id, std::shared_ptr<Base> record) {
    if constexpr (std::is_same_v<T, Base>)
        map.insert_or_assign(id, std::move(record));
    else
        map.insert_or_assign(id, std::dynamic_pointer_cast<T>(std::move(record)));
}

// The record under the id, or none.
template <typename T>
std::shared_ptr<T> FindRecord(const IdMap<std::shared_ptr<T>>& map, std::string_view id) {
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second;
}

}  // namespace corebase

namespace kernel {

template <typename Map>
struct JsonDataMapCodec {
    using Base = corebase::IdMap<typename Map::mapped_type>;
    static void Write(JsonWriter& w, const Map& m, JsonWriteContext& ctx) {
        JsonCodec<Base>::Write(w, m, ctx);
    }
    static bool IsEmpty(const Map& m) { return m.empty(); }
    // Null: logged and left alone. Otherwise `apply` takes the newly read map.
    template <typename Apply>
    static bool Read(JsonNode n, Map* target, JsonReadContext& ctx, Apply apply) {
        if (n.IsNull()) {
            if (target) corebase::LogNullMember(target->name());
            return true;
        }
        if (!target) return JsonCodec<Base>::Read(n, nullptr, ctx);
        Base incoming;
        if (!JsonCodec<Base>::Read(n, &incoming, ctx)) return false;
        for (auto it = incoming.begin(); it != incoming.end();) {
            if (!JsonIsNull(it->second)) {
                ++it;
                continue;
            }
            corebase::LogNullEntry(target->name(), it->first);
            it = incoming.erase(it);
        }
        return apply(*target, incoming);
    }
};

template <typename V>
struct JsonCodec<corebase::StaticMap<V>> : JsonDataMapCodec<corebase::StaticMap<V>> {
    using Map = corebase::StaticMap<V>;
    static bool Read(JsonNode n, Map* target, JsonReadContext& ctx) {
        return JsonDataMapCodec<Map>::Read(n, target, ctx, [](Map& map, corebase::IdMap<V>& incoming) {
            for (auto& [id, value] : incoming) map.insert_or_assign(id, std::move(value));
            return true;
        });
    }
};

template <typename V>
struct JsonCodec<corebase::ReplacedMap<V>> : JsonDataMapCodec<corebase::ReplacedMap<V>> {
    using Map = corebase::ReplacedMap<V>;
    static bool Read(JsonNode n, Map* target, JsonReadContext& ctx) {
        return JsonDataMapCodec<Map>::Read(n, target, ctx, [](Map& map, corebase::IdMap<V>& incoming) {
            static_cast<corebase::IdMap<V>&>(map) = std::move(incoming);
            return true;
        });
    }
};

template <typename V>
struct JsonCodec<corebase::MergedMap<V>> : JsonDataMapCodec<corebase::MergedMap<V>> {
    using Map = corebase::MergedMap<V>;
    static bool Read(JsonNode n, Map* target, JsonReadContext& ctx) {
        return JsonDataMapCodec<Map>::Read(n, target, ctx, [&ctx](Map& map, corebase::IdMap<V>& incoming) {
            if (incoming.empty()) return true;
            if (!map.json()) {
                if (!map.empty()) {
                    platform::Misuse("MergedMap " + map.name() + ": merging needs the JSON service; give it one");
                    return ctx.Fail("MergedMap " + map.name() + " has no JSON service to merge with");
                }
                static_cast<corebase::IdMap<V>&>(map) = std::move(incoming);  // nothing to merge into
                return true;
            }
            JsonStatus s = map.json()->PopulateDictionary(static_cast<corebase::IdMap<V>&>(map), incoming);
            return s ? true : ctx.Fail(s.error());
        });
    }
};

}  // namespace kernel
