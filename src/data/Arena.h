#pragma once
// The run-time arena, made over its definition: an elo band of the static data.
#include <memory>
#include <string>

#include "data/ArenaStaticModel.h"

namespace corebase {

class Arena {
public:
    explicit Arena(std::shared_ptr<ArenaStaticModel> definition) : Template(std::move(definition)) {}
    virtual ~Arena() = default;

    std::shared_ptr<ArenaStaticModel> Template;

    std::string Id() const { return Template ? Template->id : std::string(); }
    int MinElo() const { return Template ? Template->min_elo : 0; }
    int MaxElo() const { return Template ? Template->max_elo : 0; }
    std::string GachaOnWinId() const { return Template ? Template->gacha_on_win : std::string(); }
};

}  // namespace corebase
