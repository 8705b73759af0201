/*
 * Numbers and names the values of typed enumerations, compares them by number alone, and finds
 * them by name for the Parse templates.
 */
#include "kernel/extensions/EnumBaseType.h"

#include <atomic>
#include <typeindex>

#include "kernel/bus/MessageBus.h"
#include "platform/core/Log.h"

namespace kernel {
namespace {

// Constant initialisation sets the counter before any constructor of a static object runs, so
// values defined in different source files can draw numbers in whatever order those files are
// initialised.
constinit std::atomic<int> g_nextValue{0};

std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace

EnumBaseType::EnumBaseType(std::string_view name) : Value(g_nextValue++), Name(UpperCase(name)) {}

int EnumBaseType::CompareTo(const EnumBaseType* other) const { return other ? other->Value - Value : -1; }

bool EnumBaseType::Equals(const EnumBaseType* other) const { return other && other->Value == Value; }

bool EnumBaseType::AreEqual(const EnumBaseType* a, const EnumBaseType* b) {
    // Settles the null cases first, so that Equals is called on a real object.
    if (!a || !b) return !a && !b;
    return a->Equals(b);
}

std::string_view EnumBaseType::Trim(std::string_view text) {
    const char* blanks = " \t\n\r\f\v";
    size_t first = text.find_first_not_of(blanks);
    // Text of blanks only ends here; substr would throw when given npos as its start.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

const EnumBaseType* EnumBaseType::Find(std::string_view name, const std::vector<const EnumBaseType*>& members,
                                       const EnumBaseType* fallback, const std::type_info& type) {
    std::string_view trimmed = Trim(name);
    for (const auto* m : members)
        if (m && JsonEqualsIgnoreCase(m->Name, trimmed)) return m;
    platform::Log::Error(std::string(trimmed) + " is not defined for type " + EventTypeName(std::type_index(type)));
    return fallback;
}

}  // namespace kernel
