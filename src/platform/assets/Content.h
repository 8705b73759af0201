#pragma once
// Packaged content read by relative path (scenes, settings assets, data).
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace platform {

class Content {
public:
    static std::optional<std::string> ReadText(const std::string& root, const std::string& relativePath);
    // A whole file's bytes; nothing when it can't be read.
    static std::optional<std::string> ReadFile(const std::string& path);
    // content/settings/<name>.json parsed; null (with a logged error) when absent or malformed.
    static std::optional<nlohmann::ordered_json> ReadSettings(const std::string& root, const std::string& name);
};

}  // namespace platform
