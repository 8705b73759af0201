#include "data/CharacterWarehouse.h"

namespace corebase {

bool CharacterWarehouse::DoResolveReferences(const Entity& character) {
    if (!character->Template || character->Template->evolution_target.empty()) return true;
    character->EvolutionTarget = Find(std::string_view(character->Template->evolution_target));
    return character->EvolutionTarget != nullptr;
}

template class DataWarehouse<Character>;

}  // namespace corebase
