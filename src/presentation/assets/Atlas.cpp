/*
 * Turns the listed names into sprites owned by the component and serves them from a map. Entries
 * flow from Deserialize or AddSprite into the list, and from there into the map when Setup runs.
 */
#include "presentation/assets/Atlas.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"

namespace presentation {

void Atlas::Deserialize(platform::SceneFields& fields) {
    for (const auto& name : fields.Strings("spritesData")) {
        owned_.push_back(std::make_unique<platform::Sprite>(name, this->name()));
        spritesData.push_back({owned_.back().get(), name});
    }
}

// `emplace` leaves existing keys alone, so a repeated Setup adds new names without replacing
// sprites already mapped.
void Atlas::Setup() {
    for (const auto& entry : spritesData) atlasDict.emplace(entry.name, entry.sprite);
}

platform::Sprite* Atlas::GetSprite(const std::string& name) const {
    auto it = atlasDict.find(name);
    return it == atlasDict.end() ? nullptr : it->second.Get();
}

// Entries compare by name only, so a different sprite under a listed name is dropped. The atlas
// takes no ownership of the sprite passed in.
void Atlas::AddSprite(const std::string& name, platform::Sprite* sprite) {
    SpriteData entry{sprite, name};
    if (std::find(spritesData.begin(), spritesData.end(), entry) == spritesData.end()) spritesData.push_back(entry);
}

}  // namespace presentation
