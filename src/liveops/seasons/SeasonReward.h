#pragma once
// One end-of-season reward over its designer record: chosen by elo band, by
// place or by percentage of a ranking (see SeasonSystem::SelectReward).
#include <memory>
#include <string>

#include "data/SeasonStaticModel.h"
#include "presentation/mvc/IModel.h"

namespace corebase {

class ISeasonReward : public presentation::IModel {
public:
    virtual std::shared_ptr<SeasonRewardStaticModel> Template() const = 0;
    virtual void AssociateWith(std::shared_ptr<SeasonRewardStaticModel> definition) = 0;
    virtual int Percentage() const = 0;
    virtual int Position() const = 0;
    virtual int MinElo() const = 0;
    virtual int MaxElo() const = 0;
    virtual std::string Rank() const = 0;
    // "none" out of range.
    virtual std::string GetResourceName(int index) const = 0;
    // 0 out of range of the amounts.
    virtual int GetResourceAmount(int index) const = 0;
    // Empty out of range.
    virtual std::string GetItemName(int index) const = 0;
    // 0 out of range of the item amounts.
    virtual int GetItemAmount(int index) const = 0;
    virtual std::string GachaId() const = 0;
};

class SeasonReward : public ISeasonReward {
public:
    std::string Id() const override { return id_; }
    void SetId(std::string id) override { id_ = std::move(id); }
    std::shared_ptr<SeasonRewardStaticModel> Template() const override { return template_; }
    void AssociateWith(std::shared_ptr<SeasonRewardStaticModel> definition) override;
    int Percentage() const override { return template_ ? template_->percent : 0; }
    int Position() const override { return template_ ? template_->position : 0; }
    int MinElo() const override { return template_ ? template_->min_elo : 0; }
    int MaxElo() const override { return template_ ? template_->max_elo : 0; }
    std::string Rank() const override { return template_ ? template_->rank : std::string(); }
    std::string GetResourceName(int index) const override;
    int GetResourceAmount(int index) const override;
    std::string GetItemName(int index) const override;
    int GetItemAmount(int index) const override;
    std::string GachaId() const override { return template_ ? template_->gacha : std::string(); }

private:
    std::string id_;
    std::shared_ptr<SeasonRewardStaticModel> template_;
};

// Makes an empty reward; the caller associates it with its record.
class SeasonRewardFactory {
public:
    virtual ~SeasonRewardFactory() = default;
    virtual std::shared_ptr<ISeasonReward> Create() const { return std::make_shared<SeasonReward>(); }
};

}  // namespace corebase
