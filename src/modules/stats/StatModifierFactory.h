#pragma once
// Makes modifiers, and reads them from the short texts items carry:
//   "20", "-5"   add (or subtract) on the layer asked for
//   "*0.5"       add half of the layer below, on the layer asked for
//   "%10"        add a tenth of the Equipped value, always on the Modified layer
//                (rounded to a whole number when rounding is asked for)
// Text that is not such a number gives StatModifier::NullModifier().
#include <memory>
#include <string>
#include <string_view>

#include "modules/stats/StatModifier.h"

namespace modules {

class StatModifierFactory {
public:
    using Ptr = std::shared_ptr<StatModifier>;

    static Ptr CreateAddModifier(const StatType* type, std::string id, float value, bool permanent,
                                 EStatValueType layer);
    static Ptr CreateMultModifier(const StatType* type, std::string id, float value, bool permanent,
                                  EStatValueType layer);
    // The same with the value negated.
    static Ptr CreateSubModifier(const StatType* type, std::string id, float value, bool permanent,
                                 EStatValueType layer);
    static Ptr CreateSubMultModifier(const StatType* type, std::string id, float value, bool permanent,
                                     EStatValueType layer);

    static Ptr Parse(std::string_view text, const StatType* type, bool permanent, bool rounding,
                     EStatValueType layer);
};

}  // namespace modules
