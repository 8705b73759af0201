/*
 * Keeps sprite identifiers in nested ordered maps, by packing tag and then by sprite name, and
 * writes them out as JSON. Index-based access counts positions in that name order, so a position
 * holds only until an entry is added or deleted.
 */
#include "presentation/assets/SpritesDB.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "kernel/json/JsonSystem.h"
#include "platform/core/Log.h"

namespace presentation {

void AtlasData::AddSprite(const std::string& name, const std::string& guid) { spriteAtlas.emplace(name, guid); }

std::vector<std::string> AtlasData::GetAllGUID() const {
    std::vector<std::string> out;
    for (const auto& [name, guid] : spriteAtlas) out.push_back(guid);
    return out;
}

// After adding "b" and then "a", index 0 gives the identifier of "a". The whole list is rebuilt on
// each call, which is costly inside a loop.
std::string AtlasData::GetGUIDAt(size_t index) const {
    auto all = GetAllGUID();
    return index < all.size() ? all[index] : std::string();
}

void AtlasData::Delete(const std::string& name) { spriteAtlas.erase(name); }

void AtlasData::Delete(const std::vector<std::string>& names) {
    for (const auto& n : names) Delete(n);
}

// The first sprite of a tag creates its atlas. The name is set on each call so that it matches the
// map key.
void SpritesDB::Add(const std::string& packingTag, const std::string& spriteName, const std::string& guid) {
    AtlasData& atlas = atlases[packingTag];
    atlas.Name = packingTag;
    atlas.AddSprite(spriteName, guid);
}

std::vector<std::string> SpritesDB::GetAllPackingTags() const {
    std::vector<std::string> out;
    for (const auto& [tag, atlas] : atlases) out.push_back(tag);
    return out;
}

// A sprite name packed under two tags appears twice, and SpritesCount counts it twice as well.
std::vector<std::string> SpritesDB::GetAllSprites() const {
    std::vector<std::string> out;
    for (const auto& [tag, atlas] : atlases)
        for (const auto& [name, guid] : atlas.spriteAtlas) out.push_back(name);
    return out;
}

// The pointer refers to the map's own entry and stays valid until that atlas is deleted.
const AtlasData* SpritesDB::GetAtlasAt(size_t index) const {
    if (index >= atlases.size()) {
        platform::Log::Error("Index " + std::to_string(index) + " is out of range: the index holds " +
                             std::to_string(atlases.size()) + " atlases");
        return nullptr;
    }
    return &std::next(atlases.begin(), static_cast<std::ptrdiff_t>(index))->second;
}

void SpritesDB::DeleteAtlas(size_t index) {
    if (index < atlases.size()) atlases.erase(std::next(atlases.begin(), static_cast<std::ptrdiff_t>(index)));
}

size_t SpritesDB::SpritesCount() const {
    size_t n = 0;
    for (const auto& [tag, atlas] : atlases) n += atlas.Count();
    return n;
}

// Writes to a temporary file beside the target and renames it into place, so a failed write leaves
// the previous index intact.
bool SpritesDB::Save(const std::string& root) const {
    namespace fs = std::filesystem;
    kernel::JsonSystem json;
    std::string text = json.SerializeObject(*this);
    fs::path path = fs::path(root) / PATH;
    fs::path temp = path;
    temp += ".tmp";
    std::error_code ec;
    // The error is not checked here: if the folder is missing, opening the file below fails and is
    // reported there.
    fs::create_directories(path.parent_path(), ec);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        // The flush comes first so that buffered write errors show up in this test, which also
        // catches a file that never opened. The enclosing block closes the stream before the
        // rename.
        if (!out) {
            platform::Log::Error("The sprite index couldn't be written to " + temp.string());
            return false;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) platform::Log::Error("The sprite index couldn't replace " + path.string() + ": " + ec.message());
    return !ec;
}

}  // namespace presentation
