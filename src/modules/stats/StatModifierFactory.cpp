/*
 * Builds shared modifiers from explicit arguments or from a short text. Parse trims the text,
 * takes off one leading marker that selects the kind, reads the rest with ParseNumber and then
 * picks the modifier class. The subtracting creators negate the value and reuse the adding and
 * multiplying ones, so both directions share the same classes.
 */
#include "modules/stats/StatModifierFactory.h"

#include <cctype>
#include <charconv>
#include <string>

namespace modules {

namespace {

// Returns a view into the caller's characters and copies nothing. The cast to unsigned char is
// needed because std::isspace is undefined for negative char values.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// A decimal number with an optional sign; false for anything else.
bool ParseNumber(std::string_view text, float* out) {
    text = Trim(text);
    bool negative = false;
    // from_chars accepts a leading minus but not a plus, so both signs are taken off here and the
    // minus is put back at the end.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Refuses a second sign; without this, from_chars would read the remaining "-5" of "--5" and
    // the result would be 5.
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number has to use up the whole text, so "12abc" fails, and so does a value outside the
    // range of float.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    *out = negative ? -value : value;
    return true;
}

}  // namespace

StatModifierFactory::Ptr StatModifierFactory::CreateAddModifier(const StatType* type, std::string id,
                                                                float value, bool permanent,
                                                                EStatValueType layer) {
    return std::make_shared<AddStatModifier>(type, value, std::move(id), layer, permanent);
}

StatModifierFactory::Ptr StatModifierFactory::CreateMultModifier(const StatType* type, std::string id,
                                                                 float value, bool permanent,
                                                                 EStatValueType layer) {
    return std::make_shared<MultiplyStatModifier>(type, value, std::move(id), layer, permanent);
}

StatModifierFactory::Ptr StatModifierFactory::CreateSubModifier(const StatType* type, std::string id,
                                                                float value, bool permanent,
                                                                EStatValueType layer) {
    return CreateAddModifier(type, std::move(id), -value, permanent, layer);
}

StatModifierFactory::Ptr StatModifierFactory::CreateSubMultModifier(const StatType* type, std::string id,
                                                                    float value, bool permanent,
                                                                    EStatValueType layer) {
    return CreateMultModifier(type, std::move(id), -value, permanent, layer);
}

StatModifierFactory::Ptr StatModifierFactory::Parse(std::string_view text, const StatType* type,
                                                    bool permanent, bool rounding, EStatValueType layer) {
    text = Trim(text);
    const bool percentage = !text.empty() && text.front() == '%';
    const bool multiplier = !text.empty() && text.front() == '*';
    if (percentage || multiplier) text.remove_prefix(1);
    float value = 0;
    // A marker with no number after it, such as "%" alone, ends here with the shared null
    // modifier, not with a null pointer.
    if (!ParseNumber(text, &value)) return StatModifier::NullModifier();
    // Rounding is looked at for percentages only; percentages in turn ignore the layer argument.
    if (percentage && rounding)
        return std::make_shared<RoundedPercentageStatModifier>(type, value, "", EStatValueType::Modified,
                                                               permanent);
    if (percentage)
        return std::make_shared<PercentageStatModifier>(type, value, "", EStatValueType::Modified, permanent);
    if (multiplier) return CreateMultModifier(type, "", value, permanent, layer);
    return CreateAddModifier(type, "", value, permanent, layer);
}

}  // namespace modules
