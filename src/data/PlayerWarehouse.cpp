/*
 * Links a player to the character objects its record names, and reports whether each id was found.
 */
#include "data/PlayerWarehouse.h"

#include "kernel/di/DiContainer.h"

namespace corebase {

PlayerWarehouse::PlayerWarehouse(kernel::DiContainer& container)
    : PlayerWarehouse(container.Resolve<IWarehouse<Character>>()) {}

bool PlayerWarehouse::DoResolveReferences(const Entity& player) {
    player->OwnedCharacters.clear();
    // Without a record there is nothing to look up, so the player resolves with an empty list.
    if (!player->Data) return true;
    bool resolved = true;
    for (const auto& id : player->Data->ownedCharactersId) {
        // With no character warehouse each id counts as missing.
        auto character = CharactersWarehouse ? CharactersWarehouse->Find(std::string_view(id)) : nullptr;
        if (character)
            player->OwnedCharacters.push_back(std::move(character));
        else
            resolved = false;
    }
    return resolved;
}

template class DataWarehouse<Player>;

}  // namespace corebase
