#pragma once
// The clans' bindings that the framework's other parts rely on:
//
//   ClanMemberFactory                        makes a new clan member at every call
//   ClanMemberJsonCreationConverter          one instance, also as the JSON
//                                            service's creation converter
//   ClanWarehouse, IWarehouse<IClan>         one clan warehouse
//
// The clans service, the clan objects and the clan calls arrive with the clans.
#include "kernel/di/Installer.h"

namespace corebase {

class DiClanSystemInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace corebase
