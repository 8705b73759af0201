#pragma once
// The players: a player resolves when every character its record owns is in
// the character warehouse. Each attempt lists the owned characters afresh, so
// a retry never lists one twice.
#include <memory>

#include "data/DataWarehouse.h"
#include "data/Player.h"

namespace kernel {
class DiContainer;
}

namespace corebase {

// Made once, in this layer's sources.
extern template class DataWarehouse<Player>;

class PlayerWarehouse : public DataWarehouse<Player> {
public:
    explicit PlayerWarehouse(std::shared_ptr<IWarehouse<Character>> characters = nullptr)
        : DataWarehouse("PlayerWarehouse"), CharactersWarehouse(std::move(characters)) {}
    explicit PlayerWarehouse(kernel::DiContainer& container);

    std::shared_ptr<IWarehouse<Character>> CharactersWarehouse;

protected:
    bool DoResolveReferences(const Entity& player) override;
};

}  // namespace corebase
