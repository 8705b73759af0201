/*
 * Holds the default container's single instantiation and the warning for a main_player member that
 * finds no character.
 */
#include "data/GameDynamicModel.h"

#include "platform/core/Log.h"

namespace corebase {

void LogNoMainCharacter(const std::string& mainPlayerId) {
    platform::Log::Warning("#GameData# Member main_player names no main character (id " + mainPlayerId +
                           "); skipped");
}

template class GameDynamicModel<>;

}  // namespace corebase
