#pragma once
// The characters: a character resolves when its evolution target, named by
// its definition, is registered here too (or when it evolves into nothing).
#include "data/Character.h"
#include "data/DataWarehouse.h"

namespace corebase {

// Made once, in this layer's sources.
extern template class DataWarehouse<Character>;

class CharacterWarehouse : public DataWarehouse<Character> {
public:
    CharacterWarehouse() : DataWarehouse("CharacterWarehouse") {}

protected:
    bool DoResolveReferences(const Entity& character) override;
};

}  // namespace corebase
