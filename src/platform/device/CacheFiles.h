#pragma once
// Files the game keeps for itself in the data folder, read and written whole
// by a plain name ("GameDataCache.json"): what is too large for the
// preference store and changes seldom. FolderCacheFiles writes each one
// atomically (AtomicFile); MemoryCacheFiles keeps them in memory (runs
// without a data folder, and the tests). Main thread only.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class ICacheFiles {
public:
    virtual ~ICacheFiles() = default;
    // The whole file, or none when there is none (or it cannot be read).
    virtual std::optional<std::string> Read(std::string_view name) const = 0;
    // False (logged) when it could not be written; the old file then stays.
    virtual bool Write(std::string_view name, std::string_view text) = 0;
    virtual void Remove(std::string_view name) = 0;
};

class MemoryCacheFiles : public ICacheFiles {
public:
    std::optional<std::string> Read(std::string_view name) const override;
    bool Write(std::string_view name, std::string_view text) override;
    void Remove(std::string_view name) override;
    // How many writes were made.
    int writeCount() const { return writes_; }

private:
    std::map<std::string, std::string, std::less<>> files_;
    int writes_ = 0;
};

class FolderCacheFiles : public ICacheFiles {
public:
    // The files live directly in `folder` (made on the first write).
    explicit FolderCacheFiles(std::string folder) : folder_(std::move(folder)) {}
    std::optional<std::string> Read(std::string_view name) const override;
    bool Write(std::string_view name, std::string_view text) override;
    void Remove(std::string_view name) override;
    std::string PathOf(std::string_view name) const;

private:
    std::string folder_;
};

}  // namespace platform
