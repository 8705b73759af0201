#pragma once
// Typed enumerations: classes whose values are objects, one per named
// constant, held in the class's static members. A class can be extended by
// deriving from it, and every value carries its upper-case name.
//
//   class ItemCategory : public kernel::EnumBaseType {
//   public:
//       static const ItemCategory NONE, WEAPON, SHIELD;
//       static const std::vector<const EnumBaseType*>& Members() {
//           static const std::vector<const EnumBaseType*> members{&NONE, &WEAPON, &SHIELD};
//           return members;
//       }
//       const EnumBaseType* GetDefaultValue() const override { return &NONE; }
//   protected:
//       using EnumBaseType::EnumBaseType;
//   };
//   const ItemCategory ItemCategory::NONE("NONE"), ItemCategory::WEAPON("WEAPON"), ItemCategory::SHIELD("SHIELD");
//
// A derived class lists its base's members in its own Members(), then its own.
// Values are used through pointers; a null pointer is "none".
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "kernel/json/JsonCodec.h"

namespace kernel {

// The error of this module, carrying a message. Parsing never raises it: an
// unknown name is logged and answered with the default value.
class EnumBaseParseException : public std::runtime_error {
public:
    explicit EnumBaseParseException(const std::string& message) : std::runtime_error(message) {}
};

class EnumBaseType {
public:
    virtual ~EnumBaseType() = default;
    EnumBaseType(const EnumBaseType&) = default;  // a copy keeps the value's number
    EnumBaseType& operator=(const EnumBaseType&) = delete;

    // Taken from a counter shared by every typed enumeration of the program, in
    // construction order; unique within a run, never stored.
    const int Value;
    const std::string Name;

    virtual std::string ToString() const { return Name; }
    // -1 for none; otherwise other.Value - Value, so an ascending sort runs from
    // the highest Value to the lowest.
    virtual int CompareTo(const EnumBaseType* other) const;
    // False for none; otherwise whether both Values are equal.
    virtual bool Equals(const EnumBaseType* other) const;
    virtual const EnumBaseType* GetDefaultValue() const = 0;

    // The equality of possibly-none values: both none, or equal values.
    static bool AreEqual(const EnumBaseType* a, const EnumBaseType* b);
    static bool AreNotEqual(const EnumBaseType* a, const EnumBaseType* b) { return !AreEqual(a, b); }

    // The value of T named `name` (trimmed, in any case), as TRet. A name that
    // T has no constant for is logged ("<name> is not defined for type <T>")
    // and answered with T's default value.
    template <typename T, typename TRet = T>
    static const TRet* Parse(std::string_view name) {
        const auto& members = T::Members();
        const EnumBaseType* fallback = members.empty() ? nullptr : members.front()->GetDefaultValue();
        return dynamic_cast<const TRet*>(Find(name, members, fallback, typeid(T)));
    }
    template <typename T, typename TRet = T>
    static std::vector<const TRet*> Parse(const std::vector<std::string>& names) {
        std::vector<const TRet*> out;
        out.reserve(names.size());
        for (const auto& n : names) out.push_back(Parse<T, TRet>(n));
        return out;
    }
    // The same lookup for a plain enumeration with names; none when no constant matches.
    template <typename E>
        requires JsonNamedEnum<E>
    static std::optional<E> ParseEnum(std::string_view name) {
        const auto& names = platform::EnumNames<E>::names;
        std::string_view trimmed = Trim(name);
        for (size_t i = 0; i < names.size(); ++i)
            if (JsonEqualsIgnoreCase(names[i], trimmed)) return static_cast<E>(i);
        return std::nullopt;
    }

    // For hashed containers keyed by values.
    struct Hash {
        size_t operator()(const EnumBaseType* v) const { return v ? static_cast<size_t>(v->Value) : 0; }
    };
    struct Equal {
        bool operator()(const EnumBaseType* a, const EnumBaseType* b) const { return AreEqual(a, b); }
    };

protected:
    explicit EnumBaseType(std::string_view name);

private:
    static std::string_view Trim(std::string_view text);
    static const EnumBaseType* Find(std::string_view name, const std::vector<const EnumBaseType*>& members,
                                    const EnumBaseType* fallback, const std::type_info& type);
};

inline bool operator==(const EnumBaseType& a, const EnumBaseType& b) { return a.Equals(&b); }

}  // namespace kernel
