#include "liveops/LiveOpsComponents.h"

#include "liveops/DIQuestsSystemInstaller.h"
#include "liveops/DIRankingInstaller.h"
#include "liveops/DISalesInstaller.h"
#include "liveops/DiClanSystemInstaller.h"
#include "platform/scene/ComponentRegistry.h"

namespace corebase {

void RegisterLiveOpsComponents(platform::ComponentRegistry& registry) {
    registry.Register<DISalesInstaller>("DISalesInstaller");
    registry.Register<DIQuestsSystemInstaller>("DIQuestsSystemInstaller");
    registry.Register<Game::DIRankingInstaller>("Game.DIRankingInstaller");
    registry.Register<DiClanSystemInstaller>("DiClanSystemInstaller");
}

}  // namespace corebase
