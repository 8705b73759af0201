#pragma once
// The assets packaged with the game: object templates under
// content/templates/, sprites listed in content/sprites.json and audio clips
// in content/clips.json (see AssetFolder.h). Loaded on first request and kept
// for the engine's lifetime; look-ups are case-sensitive.
//
//   GameObject* t = Resources::Current().Load<GameObject>("Widgets/FlyingGoldWidget");
//   auto* atlas = Resources::Current().Load<Atlas>("SpriteAtlas");  // a component of a template
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/AssetFolder.h"

namespace platform {

class Resources {
public:
    Resources();
    static Resources& Current();

    // The asset at that path as the type, or null.
    Object* Load(const std::string& path, const AssetType& type) { return folder_.Load(path, type); }
    template <typename T>
    T* Load(const std::string& path) {
        auto type = AssetType::Of<T>();
        return AssetType::As<T>(Load(path, type), type);
    }
    // Every template in a folder below content/templates/, in path order.
    std::vector<GameObject*> LoadTemplatesIn(const std::string& folder) { return folder_.LoadTemplatesIn(folder); }

private:
    AssetFolder folder_;
};

}  // namespace platform
