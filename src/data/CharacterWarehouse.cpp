/*
 * Links a character to its evolution target by id.
 */
#include "data/CharacterWarehouse.h"

namespace corebase {

bool CharacterWarehouse::DoResolveReferences(const Entity& character) {
    if (!character->Template || character->Template->evolution_target.empty()) return true;
    auto target = Find(std::string_view(character->Template->evolution_target));
    character->EvolutionTarget = target;
    // False keeps the character in FailedElements, to be retried after the target registers.
    return target != nullptr;
}

template class DataWarehouse<Character>;

}  // namespace corebase
