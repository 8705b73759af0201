#include "platform/device/CacheFiles.h"

#include <cstdio>
#include <stdexcept>

#include "platform/device/AtomicFile.h"

namespace platform {
namespace {

// A name is one plain file of the folder: a misuse otherwise.
void CheckName(std::string_view name) {
    if (name.empty() || name.front() == '.' || name.find_first_of("/\\") != std::string_view::npos)
        throw std::invalid_argument("CacheFiles: '" + std::string(name) + "' is not a plain file name");
}

}  // namespace

std::optional<std::string> MemoryCacheFiles::Read(std::string_view name) const {
    auto it = files_.find(name);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

bool MemoryCacheFiles::Write(std::string_view name, std::string_view text) {
    CheckName(name);
    files_.insert_or_assign(std::string(name), std::string(text));
    ++writes_;
    return true;
}

void MemoryCacheFiles::Remove(std::string_view name) {
    if (auto it = files_.find(name); it != files_.end()) files_.erase(it);
}

std::string FolderCacheFiles::PathOf(std::string_view name) const {
    CheckName(name);
    return folder_ + "/" + std::string(name);
}

std::optional<std::string> FolderCacheFiles::Read(std::string_view name) const {
    return AtomicFile::ReadText(PathOf(name));
}

bool FolderCacheFiles::Write(std::string_view name, std::string_view text) {
    return AtomicFile::WriteText(PathOf(name), text);
}

void FolderCacheFiles::Remove(std::string_view name) { std::remove(PathOf(name).c_str()); }

}  // namespace platform
