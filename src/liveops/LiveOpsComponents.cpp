/*
 * Binds the installer and sales-menu types of the live operations to the strings a scene file uses
 * for them, through one call on the component registry that the caller passes in. Most strings are
 * the bare class name; the ranking installer's carries its namespace, "Game.DIRankingInstaller". A
 * string changed here no longer matches scenes that were saved with the old one.
 */
#include "liveops/LiveOpsComponents.h"

#include "liveops/DIQuestsSystemInstaller.h"
#include "liveops/ranking/DIRankingInstaller.h"
#include "liveops/DISalesInstaller.h"
#include "liveops/clans/ClanSystem.h"
#include "liveops/FunnelSystem.h"
#include "liveops/combatlog/CombatLogSystem.h"
#include "liveops/friends/FriendsSystem.h"
#include "liveops/seasons/DISeasonsInstaller.h"
#include "liveops/SalesMenu.h"
#include "liveops/inbox/CoreInBoxSystem.h"
#include "liveops/statistics/StatisticsSystem.h"
#include "platform/scene/ComponentRegistry.h"

namespace corebase {

void RegisterLiveOpsComponents(platform::ComponentRegistry& registry) {
    registry.Register<DISalesInstaller>("DISalesInstaller");
    registry.Register<DIQuestsSystemInstaller>("DIQuestsSystemInstaller");
    registry.Register<Game::DIRankingInstaller>("Game.DIRankingInstaller");
    registry.Register<DiClanSystemInstaller>("DiClanSystemInstaller");
    registry.Register<DISeasonsInstaller>("DISeasonsInstaller");
    registry.Register<DIFriendSystemInstaller>("DIFriendSystemInstaller");
    registry.Register<DiCombatLogInstaller>("DiCombatLogInstaller");
    registry.Register<FunnelSystemInstaller>("FunnelSystemInstaller");
    registry.Register<SalesMenu>("SalesMenu");
    registry.Register<SaleButton>("SaleButton");
    // Toggle is registered as a method under its own name, apart from the SalesMenu type, so
    // renaming the C++ method leaves the string as it is.
    registry.RegisterMethod("Toggle", &SalesMenu::Toggle);
    registry.Register<DIStatisticsSystemInstaller>("DIStatisticsSystemInstaller");
    registry.Register<DIInboxSystemInstaller>("DIInboxSystemInstaller");
}

}  // namespace corebase
