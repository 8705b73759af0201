#pragma once
// The game's sprite atlas: a name table of sprites, kept as the built-in
// template "SpriteAtlas" with this component:
//
//   {"name": "SpriteAtlas", "components": [{"type": "Atlas", "spritesData": ["icon_add", "icon_box"]}]}
//
// Setup builds the look-up by name; the first entry of a name wins.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/scene/Component.h"

namespace presentation {

struct SpriteData {
    platform::Ref<platform::Sprite> sprite;
    std::string name;
    bool operator==(const SpriteData& other) const { return name == other.name; }
};

class Atlas : public platform::Component {
public:
    std::vector<SpriteData> spritesData;
    std::map<std::string, platform::Ref<platform::Sprite>> atlasDict;

    void Deserialize(platform::SceneFields& fields) override;
    void Setup();
    platform::Sprite* GetSprite(const std::string& name) const;
    // Appends an entry unless one of that name is listed; the look-up sees it after the next Setup.
    void AddSprite(const std::string& name, platform::Sprite* sprite);

private:
    std::vector<std::unique_ptr<platform::Sprite>> owned_;  // the sprites the table lists
};

}  // namespace presentation
