/*
 * Keeps named texts either in a map or as files directly inside one folder. Both kinds of write,
 * and the folder's reads and removals, first put the name through IsPlainName. FolderCacheFiles
 * leaves reading and writing to AtomicFile.
 */
#include "platform/device/CacheFiles.h"

#include <cstdio>

#include "platform/core/Misuse.h"
#include "platform/device/AtomicFile.h"

namespace platform {
namespace {

// A name is one plain file of the folder: a misuse otherwise, and nothing is read or written.
bool IsPlainName(std::string_view name) {
    // Refusing a leading dot rules out "." and "..", and refusing both slashes keeps the path
    // inside the folder: "a.json" passes, "../a.json" does not.
    if (!name.empty() && name.front() != '.' && name.find_first_of("/\\") == std::string_view::npos) return true;
    platform::Misuse("CacheFiles: '" + std::string(name) + "' is not a plain file name; give one of the folder");
    return false;
}

}  // namespace

std::optional<std::string> MemoryCacheFiles::Read(std::string_view name) const {
    // The map's std::less<> lets find take the string_view without building a string.
    auto it = files_.find(name);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

bool MemoryCacheFiles::Write(std::string_view name, std::string_view text) {
    if (!IsPlainName(name)) return false;
    files_.insert_or_assign(std::string(name), std::string(text));
    ++writes_;
    return true;
}

void MemoryCacheFiles::Remove(std::string_view name) {
    if (auto it = files_.find(name); it != files_.end()) files_.erase(it);
}

std::string FolderCacheFiles::PathOf(std::string_view name) const { return folder_ + "/" + std::string(name); }

std::optional<std::string> FolderCacheFiles::Read(std::string_view name) const {
    if (!IsPlainName(name)) return std::nullopt;
    return AtomicFile::ReadText(PathOf(name));
}

bool FolderCacheFiles::Write(std::string_view name, std::string_view text) {
    // A refused name answers false before the disk is touched.
    return IsPlainName(name) && AtomicFile::WriteText(PathOf(name), text);
}

void FolderCacheFiles::Remove(std::string_view name) {
    if (IsPlainName(name)) std::remove(PathOf(name).c_str());
}

}  // namespace platform
