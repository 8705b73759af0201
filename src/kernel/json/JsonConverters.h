#pragma once
// The converters of the JSON system, tried in this order: dynamic arrays,
// Unix date-times, 2D and 3D vectors, reactive integer and text properties,
// then the creation converters the system is given. Each accepts exactly its
// types, so the codecs below reach it directly; the list is what a lookup by
// type (an abstract member made by a creation converter) walks.
#include <chrono>
#include <cstdint>
#include <typeindex>

#include "kernel/json/DynamicArray.h"
#include "kernel/json/JsonCodec.h"
#include "platform/core/ReactiveProperty.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/time/DateTime.h"

namespace kernel {

class JsonConverter {
public:
    virtual ~JsonConverter() = default;
    // `value` and `target` point at a value of `type`, a type the converter
    // accepts; `target` is null when the node is only checked.
    virtual void WriteJson(JsonWriter& writer, std::type_index type, const void* value,
                           JsonWriteContext& ctx) = 0;
    virtual bool ReadJson(JsonNode node, std::type_index type, void* target, JsonReadContext& ctx) = 0;
    virtual bool CanConvert(std::type_index type) const = 0;
    virtual bool CanRead() const { return true; }
};

// Elements are written as plain JSON values; reading makes a new array.
class DynamicArrayConverter : public JsonConverter {
public:
    static void Write(JsonWriter& writer, const DynamicArray& value);
    static bool Read(JsonNode node, DynamicArray* target, JsonReadContext& ctx);

    void WriteJson(JsonWriter& writer, std::type_index type, const void* value,
                   JsonWriteContext& ctx) override;
    bool ReadJson(JsonNode node, std::type_index type, void* target, JsonReadContext& ctx) override;
    bool CanConvert(std::type_index type) const override { return type == typeid(DynamicArray); }
};

// How a date-time type counts time from 1970-01-01 00:00:00 (UTC).
template <typename T>
struct JsonDateTimeTraits;

template <typename D>
struct JsonDateTimeTraits<std::chrono::time_point<std::chrono::system_clock, D>> {
    using TimePoint = std::chrono::time_point<std::chrono::system_clock, D>;
    // Whole seconds, truncated toward zero.
    static int64_t ToUnixSeconds(const TimePoint& t) {
        return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
    }
    static TimePoint FromUnixSeconds(int64_t seconds) { return TimePoint(std::chrono::seconds(seconds)); }
};

template <>
struct JsonDateTimeTraits<platform::DateTime> {
    static int64_t ToUnixSeconds(const platform::DateTime& t) {
        return t.Ticks() / platform::TimeSpan::TicksPerSecond;
    }
    static platform::DateTime FromUnixSeconds(int64_t seconds) {
        return platform::DateTime::FromUnixSeconds(seconds);
    }
};

// Whole seconds since 1970 as a JSON integer.
class UnixDateTimeConverter : public JsonConverter {
public:
    // Dates are accepted from 1970 up to the end of year 9999.
    static constexpr int64_t kMaxSeconds = 253402300799;

    static void WriteSeconds(JsonWriter& writer, int64_t seconds, JsonWriteContext& ctx);
    static bool ReadSeconds(JsonNode node, int64_t* seconds, JsonReadContext& ctx);

    void WriteJson(JsonWriter& writer, std::type_index type, const void* value,
                   JsonWriteContext& ctx) override;
    bool ReadJson(JsonNode node, std::type_index type, void* target, JsonReadContext& ctx) override;
    bool CanConvert(std::type_index type) const override {
        return type == typeid(std::chrono::system_clock::time_point) || type == typeid(platform::DateTime);
    }
};

// Writes {"x":..,"y":..}; reading is the default member-wise reading.
class Vector2Converter : public JsonConverter {
public:
    void WriteJson(JsonWriter& writer, std::type_index type, const void* value,
                   JsonWriteContext& ctx) override;
    bool ReadJson(JsonNode node, std::type_index type, void* target, JsonReadContext& ctx) override;
    bool CanConvert(std::type_index type) const override { return type == typeid(platform::Vector2); }
    bool CanRead() const override { return false; }
};

// Writes {"x":..,"y":..,"z":..}; reading is the default member-wise reading.
class Vector3Converter : public JsonConverter {
public:
    void WriteJson(JsonWriter& writer, std::type_index type, const void* value,
                   JsonWriteContext& ctx) override;
    bool ReadJson(JsonNode node, std::type_index type, void* target, JsonReadContext& ctx) override;
    bool CanConvert(std::type_index type) const override { return type == typeid(platform::Vector3); }
    bool CanRead() const override { return false; }
};

// Sets the value of the existing property, so its observers hear of it.
class IntReactivePropertyConverter : public JsonConverter {
public:
    static bool Read(JsonNode node, platform::IntReactiveProperty* target, JsonReadContext& ctx);

    void WriteJson(JsonWriter& writer, std::type_index type, const void* value,
                   JsonWriteContext& ctx) override;
    bool ReadJson(JsonNode node, std::type_index type, void* target, JsonReadContext& ctx) override;
    bool CanConvert(std::type_index type) const override {
        return type == typeid(platform::IntReactiveProperty);
    }
};

// Sets the text of the existing property; null reads as the empty text.
class StringReactivePropertyConverter : public JsonConverter {
public:
    static bool Read(JsonNode node, platform::StringReactiveProperty* target, JsonReadContext& ctx);

    void WriteJson(JsonWriter& writer, std::type_index type, const void* value,
                   JsonWriteContext& ctx) override;
    bool ReadJson(JsonNode node, std::type_index type, void* target, JsonReadContext& ctx) override;
    bool CanConvert(std::type_index type) const override {
        return type == typeid(platform::StringReactiveProperty);
    }
};

// ---- the codecs that go through them --------------------------------------

template <>
struct JsonCodec<DynamicArray> {
    static void Write(JsonWriter& w, const DynamicArray& v, JsonWriteContext&) {
        DynamicArrayConverter::Write(w, v);
    }
    static bool Read(JsonNode n, DynamicArray* target, JsonReadContext& ctx) {
        return DynamicArrayConverter::Read(n, target, ctx);
    }
};

template <>
struct JsonCodec<JsonTree> {
    static void Write(JsonWriter& w, const JsonTree& v, JsonWriteContext&) { w.Tree(v.get()); }
    static bool Read(JsonNode n, JsonTree* target, JsonReadContext&) {
        if (target) *target = JsonTree(n.raw());
        return true;
    }
};

template <typename T>
requires requires(const T& t) {
    JsonDateTimeTraits<T>::ToUnixSeconds(t);
}
struct JsonCodec<T> {
    static void Write(JsonWriter& w, const T& v, JsonWriteContext& ctx) {
        UnixDateTimeConverter::WriteSeconds(w, JsonDateTimeTraits<T>::ToUnixSeconds(v), ctx);
    }
    static bool Read(JsonNode n, T* target, JsonReadContext& ctx) {
        int64_t seconds = 0;
        if (!UnixDateTimeConverter::ReadSeconds(n, &seconds, ctx)) return false;
        if (target) *target = JsonDateTimeTraits<T>::FromUnixSeconds(seconds);
        return true;
    }
};

template <>
struct JsonVisitOf<platform::Vector2> {
    template <typename V>
    static void Visit(platform::Vector2& v, V& visitor) {
        visitor("x", v.x);
        visitor("y", v.y);
    }
};

template <>
struct JsonVisitOf<platform::Vector3> {
    template <typename V>
    static void Visit(platform::Vector3& v, V& visitor) {
        visitor("x", v.x);
        visitor("y", v.y);
        visitor("z", v.z);
    }
};

template <>
struct JsonCodec<platform::IntReactiveProperty> {
    static void Write(JsonWriter& w, const platform::IntReactiveProperty& v, JsonWriteContext&) {
        w.Int(v.Value());
    }
    static bool Read(JsonNode n, platform::IntReactiveProperty* target, JsonReadContext& ctx) {
        return IntReactivePropertyConverter::Read(n, target, ctx);
    }
};

template <>
struct JsonCodec<platform::StringReactiveProperty> {
    static void Write(JsonWriter& w, const platform::StringReactiveProperty& v, JsonWriteContext&) {
        w.String(v.Value());
    }
    static bool Read(JsonNode n, platform::StringReactiveProperty* target, JsonReadContext& ctx) {
        return StringReactivePropertyConverter::Read(n, target, ctx);
    }
};

}  // namespace kernel
