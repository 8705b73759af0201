/*
 * Turns a bundle folder into a single JSON document and back. Packing lists the files in sorted
 * order with their bytes as Base64, since JSON strings cannot carry arbitrary bytes. Unpacking
 * works in two passes: it checks and decodes the whole document in memory, and only then replaces
 * the target folder.
 */
#include "platform/assets/AssetBundleArchive.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <span>
#include <vector>

#include "platform/assets/Content.h"
#include "platform/crypto/Crypto.h"
#include "platform/text/JsonText.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Checks the path one "/"-separated step at a time. "icons/a.json" passes, while "a/../b", "a//b"
// and "/a" are refused.
bool SafeRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    size_t start = 0;
    // The test is <= so that a trailing "/" gets one more round: for "a/" start becomes 2, the
    // size, and the empty last step is refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string step = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (step.empty() || step == "." || step == "..") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

// Returns false so that a caller can report and leave in one statement; the text is dropped when
// no `error` was given.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

}  // namespace

std::optional<std::string> AssetBundleArchive::Pack(const std::string& folder, std::string* error) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        Fail(error, "no bundle folder " + folder);
        return std::nullopt;
    }
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file()) files.push_back(fs::relative(it->path(), folder).generic_string());
    // Sorting makes the document independent of the order in which the file system lists the
    // files.
    std::sort(files.begin(), files.end());
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& f : files) {
        auto bytes = Content::ReadFile((fs::path(folder) / f).string());
        if (!bytes) {
            Fail(error, "cannot read " + f + " of the bundle folder " + folder);
            return std::nullopt;
        }
        std::span<const uint8_t> view(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
        list.push_back({{"path", f}, {"data", Crypto::Base64Encode(view)}});
    }
    return nlohmann::ordered_json{{"files", list}}.dump();
}

bool AssetBundleArchive::Unpack(const std::string& document, const std::string& folder, std::string* error) {
    nlohmann::ordered_json doc;
    if (!JsonText::Parse(document, doc) || !doc.is_object() || !doc.contains("files") || !doc["files"].is_array())
        return Fail(error, "the bundle document is not a JSON object with a list of files");
    // Everything is decoded here before the disk is touched, so a bad entry late in the list
    // leaves the existing folder as it was.
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& f : doc["files"]) {
        if (!f.is_object() || !f.contains("path") || !f["path"].is_string() || !f.contains("data") ||
            !f["data"].is_string())
            return Fail(error, "a file of the bundle document has no path or data");
        const std::string path = f["path"].get<std::string>();
        if (!SafeRelativePath(path)) return Fail(error, "the bundle document names an unsafe path: " + path);
        auto bytes = Crypto::Base64Decode(f["data"].get<std::string>());
        if (!bytes) return Fail(error, "the data of " + path + " is not Base64");
        files.emplace_back(path, std::string(bytes->begin(), bytes->end()));
    }
    std::error_code ec;
    // Files of an earlier unpacking must go, because ComputeCrc counts every file in the folder
    // and a leftover would make the CRC differ.
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    if (ec) return Fail(error, "cannot make the folder " + folder + ": " + ec.message());
    for (const auto& [path, bytes] : files) {
        fs::path target = fs::path(folder) / path;
        // An error here is not tested on its own; it shows up as the file failing to open. A
        // failed write leaves the files written before it in the folder.
        fs::create_directories(target.parent_path(), ec);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
            return Fail(error, "cannot write " + target.string());
    }
    return true;
}

}  // namespace platform
