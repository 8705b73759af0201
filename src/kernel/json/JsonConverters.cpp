/*
 * Turns values into JSON and back for dynamic arrays, date-times, vectors and reactive properties.
 * The virtual WriteJson and ReadJson take an untyped pointer, cast it to a type that CanConvert
 * accepts and pass it to a static method or a JsonCodec, so a lookup by type and a direct codec
 * call follow the same rules. Dates take two forms: inside a dynamic array they are ISO 8601 text,
 * while a date-time of its own is a count of whole seconds since 1970. The converters hold no
 * state between calls.
 */
#include "kernel/json/JsonConverters.h"

#include <optional>
#include <string>

namespace kernel {
namespace {

using namespace std::chrono;

// Gives -1 when one of the `count` characters is missing or is not a digit, so signs and spaces
// are refused too. Callers ask for at most 7 digits, which fits an int. In "2024-05-17", `at` 5
// and `count` 2 give 5.
int Digits(std::string_view s, size_t at, size_t count) {
    int v = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (i >= s.size() || s[i] < '0' || s[i] > '9') return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

// "yyyy-MM-ddTHH:mm:ss", optional fraction of up to 7 digits, optional "Z" or "+hh:mm".
std::optional<DynamicDateTime> ParseIsoDateTime(std::string_view s) {
    // The length test comes first because the fixed positions after it are read without a bounds
    // check. A text refused here or below is no error: ReadElement keeps it as a plain string.
    if (s.size() < 19 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    int y = Digits(s, 0, 4), mo = Digits(s, 5, 2), d = Digits(s, 8, 2);
    int h = Digits(s, 11, 2), mi = Digits(s, 14, 2), sec = Digits(s, 17, 2);
    // Month and day need only be numbers here; `ok()` below checks their ranges and the length of
    // the month, so 2023-02-29 is refused there. Hour 24 and second 60 are refused here.
    if (y < 0 || mo < 0 || d < 0 || h < 0 || h > 23 || mi < 0 || mi > 59 || sec < 0 || sec > 59)
        return std::nullopt;
    year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!date.ok()) return std::nullopt;
    size_t i = 19;
    int64_t ticks = 0;  // 100 ns
    if (i < s.size() && s[i] == '.') {
        size_t start = ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        size_t n = i - start;
        // A point with no digits is refused, and so is an eighth digit, which a 100 ns tick could
        // not hold.
        if (n == 0 || n > 7) return std::nullopt;
        ticks = Digits(s, start, n);
        // Scales the digits to ticks: ".25" gives 25 with n = 2, and five more factors of ten make
        // 2500000, a quarter of a second.
        for (size_t k = n; k < 7; ++k) ticks *= 10;
    }
    // Stays zero when the text names no zone, which is then read as UTC.
    minutes offset{0};
    if (i < s.size() && s[i] == 'Z') {
        ++i;
    } else if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (i + 6 > s.size() || s[i + 3] != ':') return std::nullopt;
        int oh = Digits(s, i + 1, 2), om = Digits(s, i + 4, 2);
        if (oh < 0 || om < 0 || oh > 23 || om > 59) return std::nullopt;
        // The sign is taken from s[i], so this has to happen before `i` moves past the zone.
        offset = minutes(oh * 60 + om) * (s[i] == '-' ? -1 : 1);
        i += 6;
    }
    // Leftover characters make the whole text no date.
    if (i != s.size()) return std::nullopt;
    // Subtracting the offset gives UTC: 10:00 at +02:00 becomes 08:00.
    auto t = sys_days(date) + hours(h) + minutes(mi) + seconds(sec) - offset;
    return time_point_cast<system_clock::duration>(t) +
           duration_cast<system_clock::duration>(nanoseconds(ticks * 100));
}

// Writes the last two decimal digits only, so `v` must be below 100; 7 becomes "07".
void AppendTwoDigits(std::string& out, char separator, unsigned v) {
    out += separator;
    out += static_cast<char>('0' + v / 10 % 10);
    out += static_cast<char>('0' + v % 10);
}

// "yyyy-MM-ddTHH:mm:ss", the fraction without trailing zeros, "Z".
std::string FormatIsoDateTime(DynamicDateTime t) {
    // Rounding down, not toward zero, keeps the time of day non-negative before 1970: one second
    // before the epoch is 1969-12-31 plus 23:59:59.
    auto day = floor<days>(t);
    year_month_day date{day};
    auto ticks = duration_cast<duration<int64_t, std::ratio<1, 10000000>>>(t - day).count();
    auto secs = static_cast<unsigned>(ticks / 10000000);
    int64_t fraction = ticks % 10000000;
    std::string out = std::to_string(static_cast<int>(date.year()));
    while (out.size() < 4) out.insert(out.begin(), '0');
    AppendTwoDigits(out, '-', static_cast<unsigned>(date.month()));
    AppendTwoDigits(out, '-', static_cast<unsigned>(date.day()));
    AppendTwoDigits(out, 'T', secs / 3600);
    AppendTwoDigits(out, ':', secs / 60 % 60);
    AppendTwoDigits(out, ':', secs % 60);
    if (fraction) {
        // 50000 ticks become "0050000" after padding and "005" after trimming, which is 5 ms. The
        // fraction is not zero here, so the search finds a digit to stop at.
        std::string f = std::to_string(fraction);
        f.insert(f.begin(), 7 - f.size(), '0');
        f.erase(f.find_last_not_of('0') + 1);
        out += '.';
        out += f;
    }
    out += 'Z';
    return out;
}

// Any string in the accepted ISO form turns into a date, so it is written back normalised:
// "2024-01-01T10:00:00+02:00" comes out as "2024-01-01T08:00:00Z".
DynamicValue ReadElement(JsonNode n) {
    switch (n.kind()) {
        case JsonNode::Kind::Null:
            return nullptr;
        case JsonNode::Kind::Boolean:
            return n.AsBool();
        case JsonNode::Kind::Integer:
            // An array element has a signed 64-bit and a double form but no unsigned one, so such
            // a number becomes a double, exact only up to 2^53.
            if (n.IsUnsigned()) return static_cast<double>(n.AsUnsigned());
            return n.AsInt();
        case JsonNode::Kind::Float:
            return n.AsDouble();
        case JsonNode::Kind::String:
            if (auto date = ParseIsoDateTime(n.AsString())) return *date;
            return std::string(n.AsString());
        default:
            // Nested arrays and objects are kept as raw trees and not walked, so date-like strings
            // inside them stay strings.
            return JsonTree(n.raw());
    }
}

// std::visit needs a call that fits each alternative of the element type, so a new alternative
// needs its own overload here. Dates go out in the form that ParseIsoDateTime recognises again.
struct ElementWriter {
    JsonWriter& w;
    void operator()(std::nullptr_t) const { w.Null(); }
    void operator()(bool v) const { w.Bool(v); }
    void operator()(int64_t v) const { w.Int(v); }
    void operator()(double v) const { w.Double(v); }
    void operator()(const std::string& v) const { w.String(v); }
    void operator()(DynamicDateTime v) const { w.String(FormatIsoDateTime(v)); }
    void operator()(const JsonTree& v) const { w.Tree(v.get()); }
};

}  // namespace

// ---- dynamic arrays ------------------------------------------------------------

void DynamicArrayConverter::Write(JsonWriter& writer, const DynamicArray& value) {
    writer.BeginArray();
    for (const auto& element : value) std::visit(ElementWriter{writer}, element);
    writer.EndArray();
}

// Null empties the target and counts as success; another kind that is not an array fails.
// ReadElement has no failing case, so without a target the array check is enough.
bool DynamicArrayConverter::Read(JsonNode node, DynamicArray* target, JsonReadContext& ctx) {
    if (node.IsNull()) {
        if (target) target->Clear();
        return true;
    }
    if (!node.IsArray()) return JsonFailToken(ctx, node, typeid(DynamicArray));
    if (!target) return true;
    // Elements gather in a new array that then replaces the old content; nothing is appended to
    // what the target held.
    DynamicArray made;
    for (size_t i = 0, n = node.Size(); i < n; ++i) made.Add(ReadElement(node.At(i)));
    *target = std::move(made);
    return true;
}

void DynamicArrayConverter::WriteJson(JsonWriter& writer, std::type_index, const void* value,
                                      JsonWriteContext&) {
    Write(writer, *static_cast<const DynamicArray*>(value));
}

bool DynamicArrayConverter::ReadJson(JsonNode node, std::type_index, void* target, JsonReadContext& ctx) {
    return Read(node, static_cast<DynamicArray*>(target), ctx);
}

// ---- Unix date-times -----------------------------------------------------------

void UnixDateTimeConverter::WriteSeconds(JsonWriter& writer, int64_t seconds, JsonWriteContext& ctx) {
    // Null is still written after the failure, so the place where a value is due does not stay
    // empty.
    if (seconds < 0) {
        ctx.Fail("Unix epoc starts January 1st, 1970");
        writer.Null();
        return;
    }
    writer.Int(seconds);
}

// Accepts 0 to kMaxSeconds inclusive: 253402300799 passes, 253402300800 and -1 fail. The unsigned
// test runs before AsInt is used, and `seconds` is set only on success.
bool UnixDateTimeConverter::ReadSeconds(JsonNode node, int64_t* seconds, JsonReadContext& ctx) {
    if (!node.IsInteger())
        return ctx.Fail(std::string("Unexpected token parsing date. Expected Integer, got ") +
                        node.KindName() + ".");
    // Before 1970 cannot be written back, so it is not read either.
    if (node.IsUnsigned() || node.AsInt() < 0 || node.AsInt() > kMaxSeconds)
        return ctx.Fail(
            "Unix epoc starts January 1st, 1970; " +
            (node.IsUnsigned() ? std::to_string(node.AsUnsigned()) : std::to_string(node.AsInt())) +
            " is out of range for a date.");
    if (seconds) *seconds = node.AsInt();
    return true;
}

void UnixDateTimeConverter::WriteJson(JsonWriter& writer, std::type_index type, const void* value,
                                      JsonWriteContext& ctx) {
    // The pointer is cast on the strength of `type` alone: whatever is not platform::DateTime is
    // taken as a system_clock time point, the only other type CanConvert accepts.
    if (type == typeid(platform::DateTime))
        JsonCodec<platform::DateTime>::Write(writer, *static_cast<const platform::DateTime*>(value), ctx);
    else
        JsonCodec<system_clock::time_point>::Write(writer,
                                                   *static_cast<const system_clock::time_point*>(value), ctx);
}

bool UnixDateTimeConverter::ReadJson(JsonNode node, std::type_index type, void* target,
                                     JsonReadContext& ctx) {
    if (type == typeid(platform::DateTime))
        return JsonCodec<platform::DateTime>::Read(node, static_cast<platform::DateTime*>(target), ctx);
    return JsonCodec<system_clock::time_point>::Read(node, static_cast<system_clock::time_point*>(target),
                                                     ctx);
}

// ---- vectors -------------------------------------------------------------------

void Vector2Converter::WriteJson(JsonWriter& writer, std::type_index, const void* value,
                                 JsonWriteContext& ctx) {
    JsonCodec<platform::Vector2>::Write(writer, *static_cast<const platform::Vector2*>(value), ctx);
}

bool Vector2Converter::ReadJson(JsonNode node, std::type_index, void* target, JsonReadContext& ctx) {
    return JsonCodec<platform::Vector2>::Read(node, static_cast<platform::Vector2*>(target), ctx);
}

void Vector3Converter::WriteJson(JsonWriter& writer, std::type_index, const void* value,
                                 JsonWriteContext& ctx) {
    JsonCodec<platform::Vector3>::Write(writer, *static_cast<const platform::Vector3*>(value), ctx);
}

bool Vector3Converter::ReadJson(JsonNode node, std::type_index, void* target, JsonReadContext& ctx) {
    return JsonCodec<platform::Vector3>::Read(node, static_cast<platform::Vector3*>(target), ctx);
}

// ---- reactive properties --------------------------------------------------------

bool IntReactivePropertyConverter::Read(JsonNode node, platform::IntReactiveProperty* target,
                                        JsonReadContext& ctx) {
    // Reads into a local first, so a failed read leaves the property and its observers untouched.
    int value = 0;
    if (!JsonCodec<int>::Read(node, &value, ctx)) return false;
    if (target) target->SetValue(value);
    return true;
}

void IntReactivePropertyConverter::WriteJson(JsonWriter& writer, std::type_index, const void* value,
                                             JsonWriteContext& ctx) {
    // The codec writes the bare number, not an object around it.
    JsonCodec<platform::IntReactiveProperty>::Write(
        writer, *static_cast<const platform::IntReactiveProperty*>(value), ctx);
}

bool IntReactivePropertyConverter::ReadJson(JsonNode node, std::type_index, void* target,
                                            JsonReadContext& ctx) {
    return Read(node, static_cast<platform::IntReactiveProperty*>(target), ctx);
}

bool StringReactivePropertyConverter::Read(JsonNode node, platform::StringReactiveProperty* target,
                                           JsonReadContext& ctx) {
    std::string value;
    if (!JsonCodec<std::string>::Read(node, &value, ctx)) return false;
    if (target) target->SetValue(std::move(value));
    return true;
}

void StringReactivePropertyConverter::WriteJson(JsonWriter& writer, std::type_index, const void* value,
                                                JsonWriteContext& ctx) {
    JsonCodec<platform::StringReactiveProperty>::Write(
        writer, *static_cast<const platform::StringReactiveProperty*>(value), ctx);
}

bool StringReactivePropertyConverter::ReadJson(JsonNode node, std::type_index, void* target,
                                               JsonReadContext& ctx) {
    return Read(node, static_cast<platform::StringReactiveProperty*>(target), ctx);
}

}  // namespace kernel
