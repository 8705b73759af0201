/*
 * Joins a research's level record with its template and turns the pair into prices and display
 * texts. Both records are shared pointers that the methods read without a null check, so they must
 * be set before any call. Prices come from the template's table by farm type index and level. The
 * two text methods sort the research types into the same groups, so a new type or a changed unit
 * has to be handled in both.
 */
#include "game/model/ResearchModel.h"

#include <cmath>
#include <cstdint>

#include "game/model/LevelTables.h"
#include "kernel/extensions/IntExtensions.h"
#include "platform/text/CultureInfo.h"
#include "platform/text/NumberFormat.h"

namespace quorvanta {

namespace {

using T = ResearchStaticModel::eResearchType;

enum class TextKind { Empty, Default, Count, Minutes, Percent, PerMinute, PerSecond, Time, Power };

std::string N0(double value) {
    return platform::NumberFormat::Format(value, "N0", kernel::IntExtensions::GetCurrentCultureInfo().numberFormat);
}

// Takes its culture from platform::CultureInfo, whereas N0 takes it from the kernel's
// IntExtensions. The cast drops any fraction; callers floor first.
std::string Plain(double value) {
    return platform::NumberFormat::FormatInteger(static_cast<int64_t>(value),
                                                 "D", platform::CultureInfo::CurrentCulture().numberFormat);
}

// The pieces of a text one after the other.
std::string Join(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (auto piece : pieces) text.append(piece);
    return text;
}

bool IsAny(T type, std::initializer_list<T> types) {
    for (T t : types)
        if (t == type) return true;
    return false;
}

}  // namespace

ResearchModel::ResearchModel(std::shared_ptr<ResearchDynamicModel> record,
                             std::shared_ptr<ResearchStaticModel> researchTemplate) {
    Init(std::move(record), std::move(researchTemplate));
}

void ResearchModel::Init(std::shared_ptr<ResearchDynamicModel> record,
                         std::shared_ptr<ResearchStaticModel> researchTemplate) {
    dynamicModel = std::move(record);
    staticModel = std::move(researchTemplate);
}

double ResearchModel::GetPrice(int typeIndex, int priceLevel) const {
    const auto* row = LevelRow(staticModel->prices, typeIndex);
    // A type index without a row costs 0 rather than failing, so callers cannot tell it from a
    // free level.
    return row ? GetPrice(*row, priceLevel) : 0;
}

double ResearchModel::GetPrice(const std::vector<double>& prices, int priceLevel) {
    return LevelEntry(prices, priceLevel);
}

// Gives the bare number for one level; sign and unit are left to the caller. The groups are tested
// in turn and a type that matches none is treated as a fraction, so a type with another unit needs
// its own test above the last line.
std::string ResearchModel::GetDescriptionValue() const {
    const T type = this->type();
    const double b = staticModel->bonus_per_level;
    // The comparison relies on the enum's order: MAX_TYPE is the one value after MULTI_FARM_TAP,
    // and a type added between them would show no text.
    if (type > T::MULTI_FARM_TAP || IsAny(type, {T::TAP_VALUE_MULT, T::PRO_LICENSE, T::MULTI_FARM_TAP})) return "";
    if (type == T::MAX_TAP_VALUE_INCR)
        return platform::NumberFormat::DefaultText(b, platform::CultureInfo::CurrentCulture().numberFormat);
    if (IsAny(type, {T::MAX_RESISTANCE, T::PLANTS_INCR_PER_MIN, T::MAX_VEHICLES, T::HOLD_TAP_PLANTS,
                     T::MAX_TAP_VALUE_MULT_IT, T::FRUIT_VALUE_MULT_IT}))
        return N0(std::floor(b));
    // These bonuses are in seconds and shown in whole minutes: 90 gives 1.
    if (IsAny(type, {T::VIDEO_POWER_UP_TIME_INCR, T::MAX_VIDEO_POWER_UP, T::SILO_DURATION_INCR}))
        return Plain(std::floor(b / 60));
    return N0(std::floor(b * 100));
}

std::string ResearchModel::GetBonus() const {
    const T type = this->type();
    const double b = staticModel->bonus_per_level;
    const int level = this->level();
    // Levels add up linearly for every group below except the "_IT" types, which compound and work
    // from b instead.
    const double v = b * level;
    if (type > T::MULTI_FARM_TAP || IsAny(type, {T::TAP_VALUE_MULT, T::PRO_LICENSE, T::MULTI_FARM_TAP})) return "";
    if (type == T::MAX_TAP_VALUE_INCR)
        return Join({"+x", platform::NumberFormat::DefaultText(v, platform::CultureInfo::CurrentCulture().numberFormat),
                     " MAX"});
    if (IsAny(type, {T::MAX_RESISTANCE, T::MAX_VEHICLES})) return Join({"+", N0(std::floor(v))});
    if (type == T::PLANTS_INCR_PER_MIN) return Join({"+", N0(std::floor(v)), "/min"});
    if (type == T::HOLD_TAP_PLANTS) return Join({"+", N0(std::floor(v)), "/sec"});
    if (IsAny(type, {T::VIDEO_POWER_UP_TIME_INCR, T::MAX_VIDEO_POWER_UP, T::SILO_DURATION_INCR}))
        return Join({"+", kernel::IntExtensions::ToShortReadableTime(static_cast<int32_t>(std::floor(v)), -1,
                                                                    kernel::TIME_UNIT::SECOND, kernel::TIME_UNIT::DAY)});
    // Each level multiplies again: a bonus of 2 at level 3 gives x8, and level 0 gives x1.
    if (IsAny(type, {T::MAX_TAP_VALUE_MULT_IT, T::FRUIT_VALUE_MULT_IT}))
        return Join({"x", Plain(std::floor(std::pow(b, level)))});
    // The remaining types hold fractions: 0.25 per level at level 3 gives +75%.
    return Join({"+", N0(std::floor(v * 100)), "%"});
}

}  // namespace quorvanta
