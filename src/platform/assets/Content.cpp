/*
 * Reads whole content files into memory, and ReadSettings builds on ReadText, which builds on
 * ReadFile, with each layer passing failure on as an empty optional.
 */
#include "platform/assets/Content.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/text/JsonText.h"

namespace platform {

// The test is on the text alone, so a name such as "a..b" finds nothing either.
std::optional<std::string> Content::ReadText(const std::string& root, const std::string& relativePath) {
    if (relativePath.find("..") != std::string::npos) return std::nullopt;  // stays inside the content folder
    return ReadFile(root + "/" + relativePath);
}

// An empty file gives an empty string, not nullopt; binary mode keeps line endings as stored.
std::optional<std::string> Content::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<nlohmann::ordered_json> Content::ReadSettings(const std::string& root, const std::string& name) {
    auto text = ReadText(root, "settings/" + name + ".json");
    if (!text) {
        Log::Error("Settings asset '" + name + "' not found under " + root + "/settings");
        return std::nullopt;
    }
    // The parser reports malformed text by throwing; callers get nullopt instead.
    try {
        return JsonText::ReadOrThrow(*text);
    } catch (const std::exception& e) {
        Log::Error("Settings asset '" + name + "' is not valid JSON: " + e.what());
        return std::nullopt;
    }
}

}  // namespace platform
