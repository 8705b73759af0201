#pragma once
// A linker feeds a share of one stat's value (its source) into another stat,
// on one layer: the source's value on that layer changes the target's value on
// the same layer. The target applies it at every rebuild of that layer.
//
//   // a tenth of the hero's maximum hit points as the pet's, on the Equipped layer
//   pet->AddLinker(std::make_shared<RatioBasedLinker>(heroMaxHp, EStatValueType::Equipped, 0.1f));
#include <memory>

#include "modules/stats/StatType.h"

namespace modules {

class IStat;
class Stat;

class StatLinker {
public:
    StatLinker(std::shared_ptr<IStat> source, EStatValueType layer)
        : Stat(std::move(source)), valueType(layer) {}
    virtual ~StatLinker() = default;
    StatLinker(const StatLinker&) = delete;
    StatLinker& operator=(const StatLinker&) = delete;

    std::shared_ptr<IStat> Stat;  // the source
    EStatValueType valueType;     // read from the source and changed on the target

    virtual void ApplyTo(modules::Stat& target) = 0;
    virtual void UnApplyFrom(modules::Stat& target) = 0;
};

class RatioBasedLinker : public StatLinker {
public:
    RatioBasedLinker(std::shared_ptr<IStat> source, EStatValueType layer, float linkRatio)
        : StatLinker(std::move(source), layer), ratio(linkRatio) {}
    float ratio;

    // The source's value on the linker's layer times the ratio, truncated toward zero.
    float Value() const;
    void ApplyTo(modules::Stat& target) override;
    void UnApplyFrom(modules::Stat& target) override;
};

}  // namespace modules
