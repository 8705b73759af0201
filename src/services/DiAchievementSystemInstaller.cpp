/*
 * Registers the achievement system, then lets a derived installer choose the container of names.
 */
#include "services/DiAchievementSystemInstaller.h"

#include "services/AchievementSystem.h"

namespace services {

void DiAchievementSystemInstaller::InstallBindings(kernel::DiContainer& container) {
    container.Bind<IAchievementSystem, kernel::IInitializable, AndroidAchievementSystem>()
        .To<AndroidAchievementSystem>()
        .AsSingle();
    BindAchievementsContainer(container);
}

// The sample container knows one name; a game with its own names derives another installer and
// overrides this.
void DiAchievementSystemInstallerExampe::BindAchievementsContainer(kernel::DiContainer& container) {
    container.Bind<IAchievementsContainer>().To<AndroidAchievementsContainer>().AsSingle();
}

}  // namespace services
