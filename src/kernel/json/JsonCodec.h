#pragma once
// How each kind of member is written and read. JsonCodec<T> has
//
//   static void Write(JsonWriter&, const T&, JsonWriteContext&);
//   static bool Read(JsonNode, T* target, JsonReadContext&);
//
// Read fills `target` in place by the populate rules: a plain value replaces
// it; an object member is filled member by member; a growable List gets the
// incoming elements appended; a std::vector is replaced; a map takes each
// incoming key as a newly read value and keeps its other keys. A null
// `target` only checks that the node could be read, changing nothing: the
// JSON system checks a whole tree that way before populating an existing
// object, so that bad text leaves it untouched.
//
// Records describe their members once:
//
//   struct BuildingDynamicModel {
//       std::string id;
//       int level = 0;
//       kernel::List<std::string> workers;
//       template <typename V> void Visit(V& v) {
//           v("id", id);
//           v("level", level);
//           v("workers", workers, kernel::JsonMark::Replace);
//       }
//   };
//
// A derived record calls its base's Visit first. Members left out of Visit are
// neither written nor read. Visit must list the same members every time.
//
// A JSON member that is not stored as such is a property: a getter giving its
// value and a setter taking a newly read one.
//
//   v.Property("is_completed", [this] { return completed.Value(); },
//              [this](bool b) { completed.SetValue(b); });
#include <chrono>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kernel/collections/List.h"
#include "kernel/collections/OrderedMap.h"
#include "kernel/json/JsonContext.h"
#include "kernel/json/JsonNode.h"
#include "kernel/json/JsonWriter.h"

namespace platform {
// Names of plain enumerations, by specialisation (value i is names[i]).
template <typename E>
struct EnumNames;
}  // namespace platform

namespace kernel {

template <typename T>
struct JsonCodec;

// "Unexpected token String when reading int."
bool JsonFailToken(JsonReadContext& ctx, JsonNode node, std::type_index type);
// Case-insensitive (ASCII) equality, as keys and names are matched.
bool JsonEqualsIgnoreCase(std::string_view a, std::string_view b);

// ---- null and empty ------------------------------------------------------

template <typename T>
bool JsonIsNull(const T& value) {
    if constexpr (requires { JsonCodec<T>::IsNull(value); })
        return JsonCodec<T>::IsNull(value);
    else
        return false;
}

template <typename T>
bool JsonIsEmpty(const T& value) {
    if constexpr (requires { JsonCodec<T>::IsEmpty(value); })
        return JsonCodec<T>::IsEmpty(value);
    else
        return false;
}

// ---- plain values --------------------------------------------------------

template <>
struct JsonCodec<bool> {
    static void Write(JsonWriter& w, bool v, JsonWriteContext&) { w.Bool(v); }
    static bool Read(JsonNode n, bool* target, JsonReadContext& ctx) {
        if (n.kind() != JsonNode::Kind::Boolean) return JsonFailToken(ctx, n, typeid(bool));
        if (target) *target = n.AsBool();
        return true;
    }
};

bool JsonFailIntegerRange(JsonReadContext& ctx, JsonNode node, std::type_index type);

template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct JsonCodec<T> {
    static void Write(JsonWriter& w, T v, JsonWriteContext&) {
        if constexpr (std::is_signed_v<T>)
            w.Int(v);
        else
            w.Unsigned(v);
    }
    static bool Read(JsonNode n, T* target, JsonReadContext& ctx) {
        if (!n.IsInteger()) return JsonFailToken(ctx, n, typeid(T));
        T value;
        if (n.IsUnsigned()) {
            uint64_t u = n.AsUnsigned();
            if (!std::in_range<T>(u)) return JsonFailIntegerRange(ctx, n, typeid(T));
            value = static_cast<T>(u);
        } else {
            int64_t v = n.AsInt();
            if (!std::in_range<T>(v)) return JsonFailIntegerRange(ctx, n, typeid(T));
            value = static_cast<T>(v);
        }
        if (target) *target = value;
        return true;
    }
};

// A number, or one of the strings "NaN", "Infinity", "-Infinity".
bool JsonReadFloating(JsonNode node, double& out, JsonReadContext& ctx, std::type_index type);

template <typename T>
requires std::is_floating_point_v<T>
struct JsonCodec<T> {
    static void Write(JsonWriter& w, T v, JsonWriteContext&) {
        if constexpr (std::is_same_v<T, float>)
            w.Float(v);
        else
            w.Double(static_cast<double>(v));
    }
    static bool Read(JsonNode n, T* target, JsonReadContext& ctx) {
        double v;
        if (!JsonReadFloating(n, v, ctx, typeid(T))) return false;
        if (target) *target = static_cast<T>(v);
        return true;
    }
};

// A text member that is never null: null reads as the empty text.
template <>
struct JsonCodec<std::string> {
    static void Write(JsonWriter& w, const std::string& v, JsonWriteContext&) { w.String(v); }
    static bool Read(JsonNode n, std::string* target, JsonReadContext& ctx) {
        if (n.IsNull()) {
            if (target) target->clear();
            return true;
        }
        if (!n.IsString()) return JsonFailToken(ctx, n, typeid(std::string));
        if (target) target->assign(n.AsString());
        return true;
    }
    static bool IsEmpty(const std::string& v) { return v.empty(); }
};

// ---- enumerations: written as integers, read from an integer or a name -----

template <typename E>
concept JsonNamedEnum = std::is_enum_v<E> && requires {
    platform::EnumNames<E>::names;
};

bool JsonFailEnumName(JsonReadContext& ctx, std::string_view name, std::type_index type);

template <typename E>
requires std::is_enum_v<E>
struct JsonCodec<E> {
    using U = std::underlying_type_t<E>;
    static void Write(JsonWriter& w, E v, JsonWriteContext& ctx) {
        JsonCodec<U>::Write(w, static_cast<U>(v), ctx);
    }
    static bool Read(JsonNode n, E* target, JsonReadContext& ctx) {
        if (n.IsString()) {
            if constexpr (JsonNamedEnum<E>) {
                if (auto v = FromName(n.AsString())) {
                    if (target) *target = *v;
                    return true;
                }
            }
            return JsonFailEnumName(ctx, n.AsString(), typeid(E));
        }
        U raw{};
        if (!JsonCodec<U>::Read(n, target ? &raw : nullptr, ctx)) return false;
        if (target) *target = static_cast<E>(raw);
        return true;
    }
    // The exact name first, then the name in any case.
    static std::optional<E> FromName(std::string_view name) requires JsonNamedEnum<E> {
        const auto& names = platform::EnumNames<E>::names;
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return static_cast<E>(i);
        for (size_t i = 0; i < names.size(); ++i)
            if (JsonEqualsIgnoreCase(names[i], name)) return static_cast<E>(i);
        return std::nullopt;
    }
};

// ---- nullable members ----------------------------------------------------

template <typename T>
struct JsonCodec<std::optional<T>> {
    static void Write(JsonWriter& w, const std::optional<T>& v, JsonWriteContext& ctx) {
        if (!v)
            w.Null();
        else
            JsonCodec<T>::Write(w, *v, ctx);
    }
    static bool Read(JsonNode n, std::optional<T>* target, JsonReadContext& ctx) {
        if (n.IsNull()) {
            if (target) target->reset();
            return true;
        }
        if (!target) return JsonCodec<T>::Read(n, nullptr, ctx);
        if (!target->has_value()) target->emplace();
        return JsonCodec<T>::Read(n, &**target, ctx);
    }
    static bool IsNull(const std::optional<T>& v) { return !v.has_value(); }
};

class JsonConverter;
// The converter that makes objects of an abstract type; fails when there is none.
JsonConverter* JsonFindCreationConverter(JsonErrorState& ctx, const JsonSettings& settings,
                                         std::type_index type);

// Converters take and give values through these; defined with the converter base.
void JsonConverterWrite(JsonConverter& converter, JsonWriter& w, std::type_index type, const void* value,
                        JsonWriteContext& ctx);
bool JsonConverterRead(JsonConverter& converter, JsonNode n, std::type_index type, void* target,
                       JsonReadContext& ctx);

// A shared record keeps its identity: populated in place when present, made when absent.
// An abstract element type is made by the creation converter that accepts it.
template <typename T>
struct JsonCodec<std::shared_ptr<T>> {
    static void Write(JsonWriter& w, const std::shared_ptr<T>& v, JsonWriteContext& ctx) {
        if (!v) {
            w.Null();
        } else if constexpr (std::is_abstract_v<T>) {
            if (auto* c = JsonFindCreationConverter(ctx, ctx.settings, typeid(T)))
                JsonConverterWrite(*c, w, typeid(T), &v, ctx);
            else
                w.Null();
        } else {
            JsonCodec<T>::Write(w, *v, ctx);
        }
    }
    static bool Read(JsonNode n, std::shared_ptr<T>* target, JsonReadContext& ctx) {
        if (n.IsNull()) {
            if (target) target->reset();
            return true;
        }
        if constexpr (std::is_abstract_v<T>) {
            auto* c = JsonFindCreationConverter(ctx, ctx.settings, typeid(T));
            return c && JsonConverterRead(*c, n, typeid(T), target, ctx);
        } else {
            if (!target) return JsonCodec<T>::Read(n, nullptr, ctx);
            if (*target) return JsonCodec<T>::Read(n, target->get(), ctx);
            auto made = std::make_shared<T>();
            if (!JsonCodec<T>::Read(n, made.get(), ctx)) return false;
            *target = std::move(made);
            return true;
        }
    }
    static bool IsNull(const std::shared_ptr<T>& v) { return !v; }
};

// ---- arrays, lists and maps ----------------------------------------------

template <typename Vec, typename T>
bool JsonReadElements(JsonNode n, Vec* target, JsonReadContext& ctx) {
    for (size_t i = 0, count = n.Size(); i < count; ++i) {
        bool ok;
        if (!target) {
            ok = JsonCodec<T>::Read(n.At(i), nullptr, ctx);
        } else if constexpr (std::is_same_v<T, bool>) {
            bool value = false;
            ok = JsonCodec<bool>::Read(n.At(i), &value, ctx);
            target->push_back(value);
        } else {
            target->emplace_back();
            ok = JsonCodec<T>::Read(n.At(i), &target->back(), ctx);
        }
        if (!ok) {
            ctx.AddPathIndex(i);
            return false;
        }
    }
    return true;
}

template <typename Vec, typename T>
void JsonWriteElements(JsonWriter& w, const Vec& v, JsonWriteContext& ctx) {
    w.BeginArray();
    for (size_t i = 0; i < v.size(); ++i) {
        bool before = ctx.failed();
        JsonCodec<T>::Write(w, v[i], ctx);
        if (!before && ctx.failed()) ctx.AddPathIndex(i);
    }
    w.EndArray();
}

// A plain array: always replaced by the incoming elements.
template <typename T>
struct JsonCodec<std::vector<T>> {
    static void Write(JsonWriter& w, const std::vector<T>& v, JsonWriteContext& ctx) {
        JsonWriteElements<std::vector<T>, T>(w, v, ctx);
    }
    static bool Read(JsonNode n, std::vector<T>* target, JsonReadContext& ctx) {
        if (n.IsNull()) {
            if (target) target->clear();
            return true;
        }
        if (!n.IsArray()) return JsonFailToken(ctx, n, typeid(std::vector<T>));
        if (target) {
            target->clear();
            target->reserve(n.Size());
        }
        return JsonReadElements<std::vector<T>, T>(n, target, ctx);
    }
    static bool IsEmpty(const std::vector<T>& v) { return v.empty(); }
};

// A growable list: the incoming elements are appended (the dictionary merge replaces it).
template <typename T>
struct JsonCodec<List<T>> {
    static void Write(JsonWriter& w, const List<T>& v, JsonWriteContext& ctx) {
        JsonWriteElements<List<T>, T>(w, v, ctx);
    }
    static bool Read(JsonNode n, List<T>* target, JsonReadContext& ctx) {
        if (n.IsNull()) {
            if (target) target->clear();
            return true;
        }
        if (!n.IsArray()) return JsonFailToken(ctx, n, typeid(List<T>));
        if (target && ctx.replaceLists) target->clear();
        return JsonReadElements<List<T>, T>(n, target, ctx);
    }
    static bool IsEmpty(const List<T>& v) { return v.empty(); }
};

// Map keys are texts in JSON; integer keys are written and read as their digits.
bool JsonParseIntegerKey(std::string_view text, int64_t& out);

template <typename K>
struct JsonMapKey {
    static_assert(std::is_same_v<K, std::string> || std::is_integral_v<K>,
                  "map keys must be texts or integers");
    static std::string ToText(const K& key) {
        if constexpr (std::is_same_v<K, std::string>)
            return key;
        else
            return std::to_string(key);
    }
    static bool FromText(std::string_view text, K& out) {
        if constexpr (std::is_same_v<K, std::string>) {
            out.assign(text);
            return true;
        } else {
            int64_t v;
            if (!JsonParseIntegerKey(text, v) || !std::in_range<K>(v)) return false;
            out = static_cast<K>(v);
            return true;
        }
    }
};

bool JsonFailMapKey(JsonReadContext& ctx, std::string_view key, std::type_index type);

template <typename Map>
struct JsonMapCodec {
    using K = typename Map::key_type;
    using V = typename Map::mapped_type;
    static void Write(JsonWriter& w, const Map& m, JsonWriteContext& ctx) {
        w.BeginObject();
        for (const auto& [key, value] : m) {
            std::string text = JsonMapKey<K>::ToText(key);
            w.Key(text);
            bool before = ctx.failed();
            JsonCodec<V>::Write(w, value, ctx);
            if (!before && ctx.failed()) ctx.AddPathMember(text);
        }
        w.EndObject();
    }
    static bool Read(JsonNode n, Map* target, JsonReadContext& ctx) {
        if (n.IsNull()) {
            if (target) target->clear();
            return true;
        }
        if (!n.IsObject()) return JsonFailToken(ctx, n, typeid(Map));
        for (size_t i = 0, count = n.Size(); i < count; ++i) {
            K key{};
            if (!JsonMapKey<K>::FromText(n.KeyAt(i), key))
                return JsonFailMapKey(ctx, n.KeyAt(i), typeid(Map));
            bool ok;
            if (target) {
                // Each incoming key takes a newly read value.
                auto [it, inserted] = target->try_emplace(std::move(key));
                if (!inserted) it->second = V{};
                ok = JsonCodec<V>::Read(n.ValueAt(i), &it->second, ctx);
            } else {
                ok = JsonCodec<V>::Read(n.ValueAt(i), nullptr, ctx);
            }
            if (!ok) {
                ctx.AddPathMember(n.KeyAt(i));
                return false;
            }
        }
        return true;
    }
    static bool IsEmpty(const Map& m) { return m.empty(); }
};

template <typename K, typename V, typename C, typename A>
struct JsonCodec<std::map<K, V, C, A>> : JsonMapCodec<std::map<K, V, C, A>> {};
template <typename K, typename V, typename H, typename E, typename A>
struct JsonCodec<std::unordered_map<K, V, H, E, A>> : JsonMapCodec<std::unordered_map<K, V, H, E, A>> {};
template <typename K, typename V>
struct JsonCodec<OrderedMap<K, V>> : JsonMapCodec<OrderedMap<K, V>> {};

// ---- records -------------------------------------------------------------

// How a type lists its members; specialised for types that cannot carry a Visit.
template <typename T>
struct JsonVisitOf {
    template <typename V>
    requires requires(T& record, V& visitor) { record.Visit(visitor); }
    static void Visit(T& record, V& visitor) { record.Visit(visitor); }
};

// Accepts every member, for detecting records.
struct JsonProbeVisitor {
    template <typename M>
    void operator()(std::string_view, M&, JsonMark = JsonMark::None) {}
    template <typename Get, typename Set>
    void Property(std::string_view, Get&&, Set&&, JsonMark = JsonMark::None) {}
};

template <typename T>
concept JsonRecord = std::is_class_v<T> && requires(T& t, JsonProbeVisitor& v) {
    JsonVisitOf<T>::Visit(t, v);
};

// Names of a record's members in Visit order, matched exactly and then ignoring case.
class JsonMemberTable {
public:
    // Member names must be unique within a record.
    void Add(std::string_view name);
    // The member a key names, or -1. `hint` is the member expected next.
    int Find(std::string_view key, size_t hint) const;
    size_t size() const { return names_.size(); }

private:
    std::vector<std::string_view> names_;
    std::unordered_map<std::string_view, int> exact_;
    std::unordered_map<std::string, int> folded_;
};

// The default-constructed instance whose Visit lists a record's members when
// there is no object at hand (building the table, checking without a target).
template <typename T>
T& JsonPrototype() {
    static T prototype{};
    return prototype;
}

struct JsonTableBuilder {
    JsonMemberTable& table;
    template <typename M>
    void operator()(std::string_view name, M&, JsonMark = JsonMark::None) {
        table.Add(name);
    }
    template <typename Get, typename Set>
    void Property(std::string_view name, Get&&, Set&&, JsonMark = JsonMark::None) {
        table.Add(name);
    }
};

template <typename T>
const JsonMemberTable& JsonMembersOf() {
    static const JsonMemberTable table = [] {
        JsonMemberTable t;
        JsonTableBuilder builder{t};
        JsonVisitOf<T>::Visit(JsonPrototype<T>(), builder);
        return t;
    }();
    return table;
}

struct JsonWriteVisitor {
    JsonWriter& writer;
    JsonWriteContext& ctx;
    template <typename M>
    void operator()(std::string_view name, M& member, JsonMark marks = JsonMark::None) {
        if ((ctx.omitNulls || HasMark(marks, JsonMark::IgnoreNull)) && JsonIsNull(member)) return;
        if (ctx.omitNulls && JsonIsEmpty(member)) return;
        writer.Key(name);
        bool before = ctx.failed();
        JsonCodec<M>::Write(writer, member, ctx);
        if (!before && ctx.failed()) ctx.AddPathMember(name);
    }
    template <typename Get, typename Set>
    void Property(std::string_view name, Get&& get, Set&&, JsonMark marks = JsonMark::None) {
        auto value = get();
        (*this)(name, value, marks);
    }
};

struct JsonReadVisitor {
    const JsonNode* slots;
    JsonReadContext& ctx;
    bool checkOnly;
    size_t index = 0;
    bool failed = false;
    template <typename M>
    void operator()(std::string_view name, M& member, JsonMark marks = JsonMark::None) {
        JsonNode n = slots[index++];
        if (failed || !n.IsValid()) return;
        if (HasMark(marks, JsonMark::IgnoreNull) && n.IsNull()) return;
        bool ok;
        if (checkOnly) {
            ok = JsonCodec<M>::Read(n, nullptr, ctx);
        } else if (HasMark(marks, JsonMark::Replace)) {
            M fresh{};
            ok = JsonCodec<M>::Read(n, &fresh, ctx);
            if (ok) member = std::move(fresh);
        } else {
            ok = JsonCodec<M>::Read(n, &member, ctx);
        }
        Done(ok, name);
    }
    // A property always receives a newly read value through its setter.
    template <typename Get, typename Set>
    void Property(std::string_view name, Get&&, Set&& set, JsonMark marks = JsonMark::None) {
        using M = std::decay_t<std::invoke_result_t<Get>>;
        JsonNode n = slots[index++];
        if (failed || !n.IsValid()) return;
        if (HasMark(marks, JsonMark::IgnoreNull) && n.IsNull()) return;
        bool ok;
        if (checkOnly) {
            ok = JsonCodec<M>::Read(n, nullptr, ctx);
        } else {
            M fresh{};
            ok = JsonCodec<M>::Read(n, &fresh, ctx);
            if (ok) set(std::move(fresh));
        }
        Done(ok, name);
    }
    void Done(bool ok, std::string_view name) {
        if (!ok) {
            failed = true;
            ctx.AddPathMember(name);
        }
    }
};

// Which member each key of an object names; the last key for a member wins.
void JsonMatchKeys(JsonNode object, const JsonMemberTable& table, JsonNode* slots);

template <typename T>
requires JsonRecord<T>
struct JsonCodec<T> {
    static void Write(JsonWriter& w, const T& value, JsonWriteContext& ctx) {
        (void)JsonMembersOf<T>();  // rejects a Visit that lists a name twice
        w.BeginObject();
        JsonWriteVisitor v{w, ctx};
        JsonVisitOf<T>::Visit(const_cast<T&>(value), v);  // writing never changes the record
        w.EndObject();
    }
    static bool Read(JsonNode n, T* target, JsonReadContext& ctx) {
        if (n.IsNull()) {
            if constexpr (std::is_move_assignable_v<T>)
                if (target) *target = T{};
            return true;
        }
        if (!n.IsObject()) return JsonFailToken(ctx, n, typeid(T));
        const JsonMemberTable& table = JsonMembersOf<T>();
        constexpr size_t kInline = 48;
        JsonNode inlineSlots[kInline];
        std::unique_ptr<JsonNode[]> heapSlots;
        JsonNode* slots = inlineSlots;
        if (table.size() > kInline) {
            heapSlots = std::make_unique<JsonNode[]>(table.size());
            slots = heapSlots.get();
        }
        JsonMatchKeys(n, table, slots);
        JsonReadVisitor v{slots, ctx, target == nullptr};
        JsonVisitOf<T>::Visit(target ? *target : JsonPrototype<T>(), v);
        return !v.failed;
    }
};

}  // namespace kernel
