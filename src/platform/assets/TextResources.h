#pragma once
// Text resources packaged with the application, read by their path relative
// to the content folder ("Bundles/GameData_12.json"). A path that climbs out
// of the folder finds nothing.
#include <map>
#include <optional>
#include <string>

namespace platform {

class ITextResources {
public:
    virtual ~ITextResources() = default;
    // The whole text, or none when there is no such resource.
    virtual std::optional<std::string> Load(const std::string& relativePath) = 0;
};

// Reads from the content folder on disk.
class ContentTextResources : public ITextResources {
public:
    explicit ContentTextResources(std::string contentRoot) : root_(std::move(contentRoot)) {}
    std::optional<std::string> Load(const std::string& relativePath) override;

private:
    std::string root_;
};

// Texts given by the test.
class MemoryTextResources : public ITextResources {
public:
    std::map<std::string, std::string> texts;
    std::optional<std::string> Load(const std::string& relativePath) override {
        auto it = texts.find(relativePath);
        return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

}  // namespace platform
