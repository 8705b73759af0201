#pragma once
// Binds the framework's achievement system: AndroidAchievementSystem (the
// build is Android's) as one instance under IAchievementSystem, the
// container's initialisables and itself, then the achievement names' container
// through the overridable BindAchievementsContainer. The example installer
// binds the framework's sample container.
//   {"type": "DiAchievementSystemInstallerExampe"}
#include "kernel/di/Installer.h"

namespace services {

class DiAchievementSystemInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;

protected:
    virtual void BindAchievementsContainer(kernel::DiContainer& container) = 0;
};

class DiAchievementSystemInstallerExampe : public DiAchievementSystemInstaller {
protected:
    void BindAchievementsContainer(kernel::DiContainer& container) override;
};

}  // namespace services
