#pragma once
// The run-time character: a definition joined with a player record, and the
// character it evolves into (set by the character warehouse's resolution).
// Characters are made by the characters module's factory.
#include <memory>
#include <string>

#include "data/CharacterRecords.h"

namespace corebase {

class Character {
public:
    Character() = default;
    Character(std::shared_ptr<CharacterStaticModel> definition, std::shared_ptr<CharacterDynamicModel> record)
        : Template(std::move(definition)), Data(std::move(record)) {}
    virtual ~Character() = default;

    std::string Id() const { return Data ? Data->id : std::string(); }
    int Level() const { return Data ? Data->level.Value() : 0; }

    std::shared_ptr<CharacterStaticModel> Template;
    std::shared_ptr<CharacterDynamicModel> Data;
    // Held weakly: the warehouse owns its characters, and data where two
    // characters evolve into each other must not keep both alive forever.
    std::weak_ptr<Character> EvolutionTarget;
};

class ICharacterFactory {
public:
    virtual ~ICharacterFactory() = default;
    // A new character of the definition and the record; it needs the definition.
    virtual std::shared_ptr<Character> Create(std::shared_ptr<CharacterStaticModel> definition,
                                              std::shared_ptr<CharacterDynamicModel> record) = 0;
};

}  // namespace corebase
