#pragma once
// What the quest goals read of the game modules, each through its own narrow
// contract: the buildings' and characters' highest level of a template and
// the number of items of a template. WarehouseGoalSources answers all three
// from the warehouses the modules fill at start-up; a quest system without a
// source reads 0 for its goals.
#include <memory>
#include <string>

#include "data/Building.h"
#include "data/Character.h"
#include "data/IWarehouse.h"
#include "data/Item.h"

namespace kernel {
class DiContainer;
}

namespace corebase {

class IBuildingLevels {
public:
    virtual ~IBuildingLevels() = default;
    // The highest level + 1 over the buildings of the template; 0 when there is none.
    virtual int HighestBuildingLevel(const std::string& templateId) const = 0;
};

class ICharacterLevels {
public:
    virtual ~ICharacterLevels() = default;
    // The highest level + 1 over the characters of the template; 0 when there is none.
    virtual int HighestCharacterLevel(const std::string& templateId) const = 0;
};

class IItemCounts {
public:
    virtual ~IItemCounts() = default;
    // How many items of the template the player holds (entities, not quantities).
    virtual int ItemCount(const std::string& templateId) const = 0;
};

class WarehouseGoalSources : public IBuildingLevels, public ICharacterLevels, public IItemCounts {
public:
    WarehouseGoalSources(std::shared_ptr<IWarehouse<Building>> buildings,
                         std::shared_ptr<IWarehouse<Character>> characters, std::shared_ptr<IWarehouse<Item>> items)
        : buildings_(std::move(buildings)), characters_(std::move(characters)), items_(std::move(items)) {}
    // Over the container's warehouses; a kind without one reads 0.
    explicit WarehouseGoalSources(kernel::DiContainer& container);

    int HighestBuildingLevel(const std::string& templateId) const override;
    int HighestCharacterLevel(const std::string& templateId) const override;
    int ItemCount(const std::string& templateId) const override;

private:
    std::shared_ptr<IWarehouse<Building>> buildings_;
    std::shared_ptr<IWarehouse<Character>> characters_;
    std::shared_ptr<IWarehouse<Item>> items_;
};

}  // namespace corebase
