/*
 * Replaces a file's text in a fixed order: write the temporary file, sync it, rename it over the
 * target, sync the folder. A failure up to and including the rename is logged and returned as
 * false, while a failed folder sync only logs a warning. One atomic counter, shared by the whole
 * process, tallies the sync attempts, failed ones included.
 */
#include "platform/device/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace platform {
namespace {

std::atomic<long long> syncs{0};

int Sync(int fd) {
    ++syncs;
    return ::fsync(fd);
}

bool Fail(const std::string& path, const std::string& what) {
    Log::Error("#AtomicFile# Cannot write " + path + ": " + what);
    return false;
}

// Makes the folder's entries (the rename) durable.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || Sync(fd) != 0)
        Log::Warning("#AtomicFile# Cannot sync the folder " + folder + ": " + std::strerror(errno));
    if (fd >= 0) ::close(fd);
}

}  // namespace

bool AtomicFile::WriteText(const std::string& path, std::string_view text) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    if (ec) return Fail(path, ec.message());

    const std::string temp = path + kTempSuffix;
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return Fail(path, std::strerror(errno));
    bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Must come before the sync, since fsync covers only what has left stdio's buffer. The call
    // stands left of "&& written" so that it, like the sync and the close below, runs even after
    // an earlier failure.
    written = std::fflush(f) == 0 && written;
    written = Sync(::fileno(f)) == 0 && written;
    // Saved here because fclose and remove may change errno before the message is built.
    const int savedErrno = errno;
    written = std::fclose(f) == 0 && written;
    if (!written) {
        std::remove(temp.c_str());
        return Fail(path, std::strerror(savedErrno));
    }
    // The temporary file lies in the target's own folder, so the rename can replace the target in
    // one step.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int renameErrno = errno;
        std::remove(temp.c_str());
        return Fail(path, std::strerror(renameErrno));
    }
    // A bare file name has no parent path; its folder is the current directory.
    SyncFolder(target.has_parent_path() ? target.parent_path().string() : ".");
    return true;
}

long long AtomicFile::SyncCount() { return syncs.load(); }

int AtomicFile::RemoveLeftovers(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        std::error_code kind;
        // Only the last suffix counts: "GameDataCache.json.tmp" matches, "GameDataCache.json" does
        // not.
        if (file.extension() != kTempSuffix || !it->is_regular_file(kind)) continue;
        if (fs::remove(file, kind)) {
            ++removed;
            Log::Warning("#AtomicFile# Removed " + file.string() + ", left by a write that did not finish");
        }
    }
    return removed;
}

std::optional<std::string> AtomicFile::ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file still reads as an empty text: copying nothing marks ss as failed, not in.
    if (in.bad()) return std::nullopt;
    return ss.str();
}

}  // namespace platform
