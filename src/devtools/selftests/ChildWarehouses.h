#pragma once
// A wiring example: a warehouse derived for a subclass of the building
// entity, and the standard warehouses bound for one scene
// ("TestChildWarehouses"). Its start-up task logs the building warehouse it
// was given; nothing is asserted or reported.
#include <memory>
#include <string>

#include "data/Building.h"
#include "data/DataWarehouse.h"
#include "data/IWarehouse.h"
#include "kernel/di/Installer.h"
#include "kernel/tasks/Task.h"

namespace devtools {

class ChildBuilding : public corebase::Building {
public:
    std::string child_name;
};

// Takes buildings of any kind and keeps the child buildings. A building that
// is not a child one is refused with a warning: the warehouse holds no empty
// entries, so a later Find of its id gives none.
class ChildBuildingWarehouse : public corebase::DataWarehouse<ChildBuilding> {
public:
    using corebase::DataWarehouse<ChildBuilding>::Register;
    using corebase::DataWarehouse<ChildBuilding>::RegisterAndResolve;
    using corebase::DataWarehouse<ChildBuilding>::ResolveReferences;

    ChildBuildingWarehouse() : DataWarehouse("ChildBuildingWarehouse") {}
    void Register(const std::string& id, const std::shared_ptr<corebase::Building>& building);
    void RegisterAndResolve(const std::string& id, const std::shared_ptr<corebase::Building>& building);
    // True for a child building (it has no references to resolve); false for any other.
    bool ResolveReferences(const std::shared_ptr<corebase::Building>& building);

protected:
    bool DoResolveReferences(const Entity&) override { return true; }

private:
    std::shared_ptr<ChildBuilding> AsChild(const std::string& id, const std::shared_ptr<corebase::Building>& building) const;
};

// ChildBuildingWarehouse, CharacterWarehouse, InventoryWarehouse,
// ItemWarehouse and PlayerWarehouse, in that order, each as one instance
// under its own type and the interfaces of its warehouse.
class DIChildWarehousesInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

// Logs "Warehouse found:" and the building warehouse it was given (nothing
// after the colon without one); it never completes.
class TestChildBuildingWarehouseTask : public kernel::Task {
public:
    void Inject(kernel::DiContainer& container) override;
    void DoStart() override;

private:
    std::shared_ptr<corebase::IWarehouse<corebase::Building>> _childBuildingsWarehouse;
};

}  // namespace devtools
