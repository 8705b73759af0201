#pragma once
// The tools' index of the sprite atlases: for each packing tag the sprites
// packed under it, by name, with their asset identifiers. The running game
// does not read it. Tags and sprites are kept in name order.
#include <map>
#include <string>
#include <vector>

namespace presentation {

struct AtlasData {
    std::string Name;  // the packing tag
    std::map<std::string, std::string> spriteAtlas;  // sprite name -> identifier

    // Adds the sprite; a name already there keeps its identifier.
    void AddSprite(const std::string& name, const std::string& guid);
    std::vector<std::string> GetAllGUID() const;
    // The identifier at that position, "" when out of range.
    std::string GetGUIDAt(size_t index) const;
    void Delete(const std::string& name);
    void Delete(const std::vector<std::string>& names);
    void DeleteGUID(const std::string&) {}
    size_t Count() const { return spriteAtlas.size(); }

    template <typename V>
    void Visit(V& v) {
        v("Name", Name);
        v("spriteAtlas", spriteAtlas);
    }
};

class SpritesDB {
public:
    static constexpr const char* PATH = "Assets/Resources/Atlas.json";

    std::map<std::string, AtlasData> atlases;

    void Add(const std::string& packingTag, const std::string& spriteName, const std::string& guid);
    std::vector<std::string> GetAllPackingTags() const;
    // Every sprite name, tag by tag.
    std::vector<std::string> GetAllSprites() const;
    // None (logged) when out of range.
    const AtlasData* GetAtlasAt(size_t index) const;
    void DeleteAtlas(size_t index);
    size_t AtlasCount() const { return atlases.size(); }
    size_t SpritesCount() const;
    // Writes the index as JSON to PATH below `root`, replacing the file; false (logged) when it can't.
    bool Save(const std::string& root = ".") const;

    template <typename V>
    void Visit(V& v) {
        v("atlases", atlases);
    }
};

}  // namespace presentation
