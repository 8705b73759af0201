#pragma once
// The installers of the characters and players:
//   DICharacterInstaller         the character factory (CharacterFactory), new at
//                                every request; characters need their records and
//                                are made by it.
//   DIPlayerInstaller            Player, new at every request.
//   DICharacterServiceInstaller  CallCharacterEvolve, new at every request, and its
//                                factory in the call factory.
#include "kernel/di/Installer.h"

namespace modules {

class DICharacterInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

class DIPlayerInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

class DICharacterServiceInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace modules
