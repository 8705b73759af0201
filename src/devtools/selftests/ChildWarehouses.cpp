/*
 * Narrows buildings handed over under their base type to child buildings before a warehouse stores
 * them, and binds five warehouses for one scene. The entry points that store a building cast it
 * first and, on success, pass it on as an Entity to the inherited overload of the same name. The
 * start-up task asks the container for a warehouse of the base building type and logs what it got.
 */
#include "devtools/selftests/ChildWarehouses.h"

#include "data/CharacterWarehouse.h"
#include "data/PlayerWarehouse.h"
#include "data/Warehouses.h"
#include "platform/core/Log.h"

namespace devtools {
namespace {

template <typename Warehouse, typename Entity>
void BindWarehouse(kernel::DiContainer& c) {
    // One object serves all three types; the word template is needed because the type Bind returns
    // depends on the template parameters.
    c.Bind<Warehouse, corebase::DataWarehouse<Entity>, corebase::IWarehouse<Entity>>().template To<Warehouse>().AsSingle();
}

}  // namespace

// Gives the same object under the derived type, or null after a warning; a null building fails the
// cast and is warned about too.
std::shared_ptr<ChildBuilding> ChildBuildingWarehouse::AsChild(const std::string& id,
                                                               const std::shared_ptr<corebase::Building>& building) const {
    auto child = std::dynamic_pointer_cast<ChildBuilding>(building);
    if (!child)
        platform::Log::Warning("#Warehouse# " + ClassName() + " keeps child buildings only; the building " + id +
                               " is not one and is left out");
    return child;
}

// Entity(child) selects the inherited overload, so the call does not come back to this one.
void ChildBuildingWarehouse::Register(const std::string& id, const std::shared_ptr<corebase::Building>& building) {
    if (auto child = AsChild(id, building)) Register(id, Entity(child));
}

void ChildBuildingWarehouse::RegisterAndResolve(const std::string& id,
                                                const std::shared_ptr<corebase::Building>& building) {
    if (auto child = AsChild(id, building)) RegisterAndResolve(id, Entity(child));
}

// Casts by itself instead of through AsChild, so a building of another kind gives false without a
// warning.
bool ChildBuildingWarehouse::ResolveReferences(const std::shared_ptr<corebase::Building>& building) {
    auto child = std::dynamic_pointer_cast<ChildBuilding>(building);
    return child && ResolveReferences(Entity(child));
}

void DIChildWarehousesInstaller::InstallBindings(kernel::DiContainer& container) {
    BindWarehouse<ChildBuildingWarehouse, ChildBuilding>(container);
    BindWarehouse<corebase::CharacterWarehouse, corebase::Character>(container);
    BindWarehouse<corebase::InventoryWarehouse, corebase::Inventory>(container);
    BindWarehouse<corebase::ItemWarehouse, corebase::Item>(container);
    BindWarehouse<corebase::PlayerWarehouse, corebase::Player>(container);
}

void TestChildBuildingWarehouseTask::Inject(kernel::DiContainer& container) {
    Task::Inject(container);
    _childBuildingsWarehouse = container.TryResolve<corebase::IWarehouse<corebase::Building>>();
}

void TestChildBuildingWarehouseTask::DoStart() {
    std::string text;
    // The name is read through DataWarehouse; another implementation of the interface is logged
    // with a fixed text.
    if (auto* warehouse = dynamic_cast<corebase::DataWarehouse<corebase::Building>*>(_childBuildingsWarehouse.get()))
        text = warehouse->ClassName();
    else if (_childBuildingsWarehouse)
        text = "IWarehouse<Building>";
    platform::Log::Info("Warehouse found:" + text);
}

}  // namespace devtools
