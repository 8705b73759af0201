#pragma once
// The run-time player: its record and the characters it owns (filled by the
// player warehouse's resolution).
#include <memory>
#include <vector>

#include "data/Character.h"

namespace corebase {

class Player {
public:
    virtual ~Player() = default;
    virtual void Init(std::shared_ptr<PlayerDynamicModel> record) { Data = std::move(record); }

    std::shared_ptr<PlayerDynamicModel> Data;
    std::vector<std::shared_ptr<Character>> OwnedCharacters;
};

}  // namespace corebase
