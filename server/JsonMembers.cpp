/*
 * Turns members of parsed JSON into plain C++ values without throwing on a wrong type. Lookups by
 * name go through one helper that yields a pointer or null, and each reader then applies its own
 * type test before converting. Whole numbers share one conversion that also bounds the result, so
 * callers can add two of them.
 */
#include "JsonMembers.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace localserver {

using nlohmann::ordered_json;

namespace {

// Half the int64_t range, so the sum or difference of two bounded values cannot overflow.
constexpr int64_t kLargest = INT64_MAX / 2;

// The pointer refers into the caller's document: adding or erasing members there can invalidate
// it.
const ordered_json* Member(const ordered_json& object, const char* name) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

}  // namespace

const ordered_json* ObjectMember(const ordered_json& object, const char* name) {
    const ordered_json* member = Member(object, name);
    return member && member->is_object() ? member : nullptr;
}

const ordered_json* ArrayMember(const ordered_json& object, const char* name) {
    const ordered_json* member = Member(object, name);
    return member && member->is_array() ? member : nullptr;
}

bool FlagMember(const ordered_json& object, const char* name, bool fallback) {
    const ordered_json* member = Member(object, name);
    return member && member->is_boolean() ? member->get<bool>() : fallback;
}

std::string TextMember(const ordered_json& object, const char* name, const std::string& fallback) {
    const ordered_json* member = Member(object, name);
    return member && member->is_string() ? member->get<std::string>() : fallback;
}

int64_t WholeValue(const ordered_json& value, int64_t fallback) {
    // Unsigned is tested first because is_number_integer is also true for it, and reading
    // 18446744073709551615 as int64_t would give -1 instead of the upper bound.
    if (value.is_number_unsigned()) return static_cast<int64_t>(std::min<uint64_t>(value.get<uint64_t>(), kLargest));
    if (value.is_number_integer()) return std::clamp<int64_t>(value.get<int64_t>(), -kLargest, kLargest);
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (!std::isfinite(number)) return fallback;
        // Floor rounds towards negative infinity, so 2.7 gives 2 and -2.5 gives -3. The bounds are
        // compared as doubles before the cast, since casting an out-of-range double is undefined.
        const double whole = std::floor(number);
        if (whole >= static_cast<double>(kLargest)) return kLargest;
        if (whole <= -static_cast<double>(kLargest)) return -kLargest;
        return static_cast<int64_t>(whole);
    }
    return fallback;
}

int64_t WholeMember(const ordered_json& object, const char* name, int64_t fallback) {
    const ordered_json* member = Member(object, name);
    return member ? WholeValue(*member, fallback) : fallback;
}

double NumberMember(const ordered_json& object, const char* name, double fallback) {
    const ordered_json* member = Member(object, name);
    // Integers pass this test too; beyond 2^53 they may lose precision as a double.
    if (!member || !member->is_number()) return fallback;
    const double number = member->get<double>();
    return std::isfinite(number) ? number : fallback;
}

}  // namespace localserver
