/*
 * Indexes a folder of templates, sprites and clips by name and builds each asset when it is first
 * asked for. The index is made once, on the first call that needs it, and reads only names and
 * clip lengths. Built assets and template scenes are then cached and owned here, so repeated loads
 * give the same object until they are destroyed or released to another owner.
 */
#include "platform/assets/AssetFolder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/assets/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/text/JsonText.h"

namespace platform {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

std::optional<std::string> ReadFile(const fs::path& path) { return Content::ReadFile(path.string()); }

std::string Lower(std::string s) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // plain char can give for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The table in `file` under `key`, or null without the file; false when the file is unreadable.
bool ReadTable(const fs::path& file, const char* key, json& out, std::string& error) {
    std::error_code ec;
    // A missing table is no error: `out` stays null, and the caller's is_array or is_object test
    // then skips it.
    if (!fs::exists(file, ec)) return true;
    auto text = ReadFile(file);
    try {
        json doc = JsonText::ReadOrThrow(text.value_or(""));
        if (!doc.is_object() || !doc.contains(key)) throw std::runtime_error(std::string("no \"") + key + "\" member");
        out = doc[key];
        return true;
    } catch (const std::exception& e) {
        error = file.string() + " is not a valid table: " + e.what();
        return false;
    }
}

}  // namespace

AssetFolder::AssetFolder(std::string root, Naming naming, std::string label)
    : root_(std::move(root)), naming_(naming), label_(std::move(label)) {}

AssetFolder::~AssetFolder() = default;

AssetFolder::Loaded::~Loaded() = default;

// The work is done once and its outcome remembered, so later calls repeat the same error text
// without reading the disk again. Templates found before a bad table stay in the index even though
// this returns false.
bool AssetFolder::Index(std::string* error) {
    if (indexed_) {
        if (error) *error = indexError_;
        return indexError_.empty();
    }
    indexed_ = true;
    std::error_code ec;
    fs::path templates = fs::path(root_) / "templates";
    if (fs::is_directory(templates, ec)) {
        for (auto it = fs::recursive_directory_iterator(templates, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (!it->is_regular_file() || it->path().extension() != ".json") continue;
            // "templates/ui/Panel.json" is named "ui/Panel" with Paths and "panel" otherwise.
            std::string name = naming_ == Naming::Paths
                                   ? fs::relative(it->path(), templates).replace_extension().generic_string()
                                   : Lower(it->path().stem().string());
            // emplace keeps the first file found. With lower-case file names "a/Icon.json" and
            // "b/icon.json" collide, and directory order decides which one stays.
            if (!templateFiles_.emplace(name, it->path().string()).second)
                Log::Warning("Asset '" + name + "' of " + label_ + " is given twice; " + it->path().string() +
                             " is left out");
        }
    }
    json sprites, clips;
    std::string failure;
    if (ReadTable(fs::path(root_) / "sprites.json", "sprites", sprites, failure) && sprites.is_array()) {
        for (const auto& s : sprites)
            if (s.is_string()) spriteNames_.push_back(NameOf(s.get<std::string>()));
    }
    // Clips are read only if the sprite table gave no error, so `failure` holds the first problem.
    // Entries of the wrong type are skipped silently.
    if (failure.empty() && ReadTable(fs::path(root_) / "clips.json", "clips", clips, failure) && clips.is_object()) {
        for (const auto& [name, length] : clips.items())
            if (length.is_number()) clipNames_.emplace_back(NameOf(name), length.get<float>());
    }
    indexError_ = failure;
    if (!failure.empty()) Log::Error("Assets of " + label_ + ": " + failure);
    if (error) *error = indexError_;
    return failure.empty();
}

// Lower-cases names as they are indexed. Look-ups compare exactly, so a caller must ask for "icon"
// even where the table lists "Icon".
std::string AssetFolder::NameOf(const std::string& listed) const {
    return naming_ == Naming::LowerCaseFileNames ? Lower(listed) : listed;
}

bool AssetFolder::Contains(const std::string& name) {
    Index();
    if (templateFiles_.count(name)) return true;
    if (std::find(spriteNames_.begin(), spriteNames_.end(), name) != spriteNames_.end()) return true;
    return std::any_of(clipNames_.begin(), clipNames_.end(), [&](const auto& c) { return c.first == name; });
}

std::vector<std::string> AssetFolder::Names() {
    Index();
    std::vector<std::string> out;
    for (const auto& [name, file] : templateFiles_) out.push_back(name);
    out.insert(out.end(), spriteNames_.begin(), spriteNames_.end());
    for (const auto& [name, length] : clipNames_) out.push_back(name);
    return out;
}

// Each template lives in a Scene of its own, which owns the root object and is cached under the
// asset name. A scene whose root has since gone gives null and is not rebuilt, while a failed read
// or build is not cached and is tried again on the next call.
GameObject* AssetFolder::LoadTemplate(const std::string& name) {
    if (auto it = templates_.find(name); it != templates_.end())
        return it->second->rootObjects().empty() ? nullptr : it->second->rootObjects().front().get();
    auto file = templateFiles_.find(name);
    if (file == templateFiles_.end()) return nullptr;
    auto text = ReadFile(file->second);
    if (!text) {
        Log::Error("Template '" + name + "' of " + label_ + " couldn't be read from " + file->second);
        return nullptr;
    }
    auto holder = std::make_unique<Scene>("Template " + label_ + ":" + name);
    // The root is named after the file, so it keeps the file's upper-case letters even when the
    // asset name is lower case.
    GameObject* root = SceneLoader::BuildTemplate(Engine::Current(), *holder, *text, fs::path(file->second).stem().string());
    if (!root) return nullptr;
    templates_.emplace(name, std::move(holder));
    return root;
}

Object* AssetFolder::Load(const std::string& name, const AssetType& type) {
    Index();
    // An unknown name passes null on to cast, which gives null back.
    if (type.isTemplate) return type.cast(LoadTemplate(name));
    if (auto it = assets_.find(name); it != assets_.end()) return type.cast(it->second.get());
    std::unique_ptr<Asset> made;
    // A sprite wins over a clip of the same name.
    if (std::find(spriteNames_.begin(), spriteNames_.end(), name) != spriteNames_.end()) {
        made = std::make_unique<Sprite>(name, label_);
    } else {
        for (const auto& [clip, length] : clipNames_)
            if (clip == name) made = std::make_unique<AudioClip>(name, length);
    }
    if (!made) return nullptr;
    Object* cast = type.cast(made.get());
    // The asset is cached even when `cast` is null because the wrong type was asked for; a later
    // call with the right type then finds it.
    assets_.emplace(name, std::move(made));
    return cast;
}

std::vector<Object*> AssetFolder::LoadAll(const AssetType& type) {
    std::vector<Object*> out;
    for (const auto& name : Names())
        if (Object* o = Load(name, type)) out.push_back(o);
    return out;
}

std::vector<GameObject*> AssetFolder::LoadTemplatesIn(const std::string& folder) {
    Index();
    // The added "/" makes "ui" match "ui/Panel" but not "uikit/Panel". An empty folder name
    // matches every template.
    std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::vector<GameObject*> out;
    for (const auto& [name, file] : templateFiles_)
        if (name.compare(0, prefix.size(), prefix) == 0)
            if (GameObject* t = LoadTemplate(name)) out.push_back(t);
    return out;
}

// The index stays, so a later Load builds the assets afresh as new objects.
void AssetFolder::DestroyLoaded() {
    assets_.clear();
    templates_.clear();
}

// Only ownership moves, so pointers already handed out stay valid for as long as the result lives.
std::unique_ptr<AssetFolder::Loaded> AssetFolder::ReleaseLoaded() {
    auto kept = std::make_unique<Loaded>();
    for (auto& [name, asset] : assets_) kept->assets.push_back(std::move(asset));
    for (auto& [name, scene] : templates_) kept->templates.push_back(std::move(scene));
    // The maps now hold null pointers under the old names; they must be cleared, or a later
    // LoadTemplate would find an entry and dereference null.
    assets_.clear();
    templates_.clear();
    return kept;
}

}  // namespace platform
