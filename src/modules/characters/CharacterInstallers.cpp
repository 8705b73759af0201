/*
 * Binds the character factory, the player and the evolve call in a container, one installer for
 * each. What is bound as transient is made anew at each request, while the evolve call's own
 * factory is bound as single.
 */
#include "modules/characters/CharacterInstallers.h"

#include "data/Player.h"
#include "modules/characters/CharacterFactory.h"
#include "server/calls/ItemCalls.h"

namespace modules {

void DICharacterInstaller::InstallBindings(kernel::DiContainer& container) {
    container.Bind<corebase::ICharacterFactory, CharacterFactory>().To<CharacterFactory>().AsTransient();
}

void DIPlayerInstaller::InstallBindings(kernel::DiContainer& container) {
    container.Bind<corebase::Player>().AsTransient();
}

void DICharacterServiceInstaller::InstallBindings(kernel::DiContainer& container) {
    container.Bind<server::CallCharacterEvolve>().AsTransient();
    container.Bind<server::CallCharacterEvolve::Factory>().AsSingle().NonLazy();
}

}  // namespace modules
