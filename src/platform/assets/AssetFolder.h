#pragma once
// The assets of one folder, as the built-in resources and the asset bundles
// lay them out:
//
//   <root>/templates/**/<Name>.json   object templates (see Templates.h)
//   <root>/sprites.json               {"sprites": ["icon_add", ...]}
//   <root>/clips.json                 {"clips": {"ui_button_click": 0.25, ...}}  (lengths in seconds)
//
// Built-in resources name a template by its path below templates/ without
// ".json" ("Widgets/FlyingGoldWidget"); bundles by its file name in lower
// case ("flyinggoldwidget"), as bundle asset names are. Sprite and clip names
// are the table's, in lower case in a bundle too. Assets are made on first
// load and owned by the folder.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"

namespace platform {

class Engine;
class Scene;

class AssetFolder {
public:
    enum class Naming { Paths, LowerCaseFileNames };
    AssetFolder(std::string root, Naming naming, std::string label);
    ~AssetFolder();
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    // Reads the tables and lists the template files; false with `error` set
    // when a table is unreadable. Runs by itself on first use.
    bool Index(std::string* error = nullptr);

    bool Contains(const std::string& name);
    // Every asset name: templates in path order, then sprites, then clips.
    std::vector<std::string> Names();
    // The asset of that name as the type, or null (also for another kind).
    Object* Load(const std::string& name, const AssetType& type);
    // Every asset that is of the type, in Names order.
    std::vector<Object*> LoadAll(const AssetType& type);
    // The templates whose path lies in `folder` (Paths naming), in path order.
    std::vector<GameObject*> LoadTemplatesIn(const std::string& folder);

    // Every asset made so far: destroyed (handles read as absent), or handed
    // over to the caller, who then owns them; the folder forgets them.
    void DestroyLoaded();
    struct Loaded {
        std::vector<std::unique_ptr<Asset>> assets;
        std::vector<std::unique_ptr<Scene>> templates;
        ~Loaded();
    };
    std::unique_ptr<Loaded> ReleaseLoaded();

private:
    GameObject* LoadTemplate(const std::string& name);
    // A sprite's or clip's name as the table lists it, under this folder's naming.
    std::string NameOf(const std::string& listed) const;

    std::string root_;
    Naming naming_;
    std::string label_;
    bool indexed_ = false;
    std::string indexError_;
    std::map<std::string, std::string> templateFiles_;  // name -> file
    std::vector<std::string> spriteNames_;
    std::vector<std::pair<std::string, float>> clipNames_;
    std::map<std::string, std::unique_ptr<Asset>> assets_;
    std::map<std::string, std::unique_ptr<Scene>> templates_;  // one holder scene per template
};

}  // namespace platform
