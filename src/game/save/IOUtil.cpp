/*
 * Forwards whole-file reads and writes to AtomicFile and uses std::filesystem for checks, removal
 * and listing. The filesystem queries take error codes, so a missing path gives false or an empty
 * list instead of an exception.
 */
#include "game/save/IOUtil.h"

#include <algorithm>
#include <filesystem>

#include "platform/device/AtomicFile.h"

namespace quorvanta {

namespace {

namespace fs = std::filesystem;

std::vector<std::string> List(const std::string& folder, bool folders) {
    std::vector<std::string> out;
    std::error_code ec;
    // A folder that cannot be opened sets ec and skips the loop; an error midway ends it with the
    // entries found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate code per entry, so one that cannot be queried is passed over without ending
        // the listing.
        std::error_code kind;
        if (folders ? it->is_directory(kind) : it->is_regular_file(kind)) out.push_back(it->path().string());
    }
    // Directory iteration has no specified order.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

bool IOUtil::ExistsFile(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool IOUtil::SaveToFile(const std::string& path, std::string_view text) {
    return platform::AtomicFile::WriteText(path, text);
}

bool IOUtil::SaveToFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The view only borrows the bytes, and its explicit length keeps zero bytes inside the data.
    return platform::AtomicFile::WriteText(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<std::string> IOUtil::LoadStringFromFile(const std::string& path) {
    return platform::AtomicFile::ReadText(path);
}

std::optional<std::vector<uint8_t>> IOUtil::LoadBytesFromFile(const std::string& path) {
    std::optional<std::string> text = platform::AtomicFile::ReadText(path);
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

bool IOUtil::RemoveFile(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

std::vector<std::string> IOUtil::ListFiles(const std::string& folder) { return List(folder, false); }

std::vector<std::string> IOUtil::ListFolders(const std::string& folder) { return List(folder, true); }

}  // namespace quorvanta
