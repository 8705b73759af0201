#pragma once
// What the static container does apart from its maps: the local user id and
// the cache of the game-data bundle in the preference store, the report of
// missing definitions, and applying a document to its target.
//
// The cache keeps the last bundle applied and saved: its name ("gdbn") and
// the checksum the server gave ("gdc") in the preferences, its text in a file
// of its own ("GameDataCache.json" of the data folder), written once per new
// bundle. Older versions kept the text in the preferences ("gdf"): it is
// moved to the file the first time the cache is read. At the next start the
// bundle the login names is taken, in this order, from the saved copy when
// name and checksum match and the text's MD5 is that checksum, else from the
// copy packaged under "Bundles/" when its MD5 matches; otherwise the login
// downloads it and hands it to SetAndSave, which applies and saves it only
// when its MD5 matches too.
//
// A document is applied whole or not at all: the JSON service reads and
// checks all of it before it changes anything, so a bad one leaves the data
// as it was.
#include <memory>
#include <string>
#include <string_view>

#include "data/IGameStaticModel.h"
#include "kernel/analytics/AnalyticsEvents.h"
#include "kernel/json/JsonFwd.h"
#include "platform/assets/TextResources.h"
#include "platform/device/CacheFiles.h"
#include "platform/device/PreferenceStore.h"

namespace kernel {
class DiContainer;
}

namespace corebase {

struct GameStaticModelServices {
    std::shared_ptr<kernel::IJsonSystem> json;
    std::shared_ptr<platform::IPreferenceStore> preferences;
    std::shared_ptr<platform::ITextResources> resources;  // the packaged bundles
    std::shared_ptr<kernel::IAnalyticsProvider> analytics;
    // Where the bundle's text is kept; in memory when none is given.
    std::shared_ptr<platform::ICacheFiles> cache = nullptr;

    // Each one resolved from the container (the cache files when bound).
    static GameStaticModelServices From(kernel::DiContainer& container);
};

class GameStaticModelBase : public IGameStaticModel {
public:
    static constexpr const char* kLocalUserIdKey = "lpid";
    static constexpr const char* kBundleNameKey = "gdbn";
    static constexpr const char* kBundleCrcKey = "gdc";
    static constexpr const char* kBundleContentKey = "gdf";  // where older versions kept the text
    static constexpr const char* kBundleCacheFile = "GameDataCache.json";
    static constexpr const char* kPackagedBundlesFolder = "Bundles/";

    // A name from the server becomes a path only when it is made of letters,
    // digits, ".", "_" and "-" and holds no "..".
    static bool IsSafeBundleName(std::string_view name);

    std::string LocalUserId() const override;
    void SetLocalUserId(const std::string& id) override;

    bool UseBundleInCache(JsonTarget target, const std::string& bundleName, const std::string& crc) override;
    bool SetAndSave(JsonTarget target, const std::string& bundleName, const std::string& crc,
                    const std::string& content) override;

    const GameStaticModelServices& services() const { return services_; }

protected:
    GameStaticModelBase() = default;
    explicit GameStaticModelBase(GameStaticModelServices services) : services_(std::move(services)) {}

    // The "MISSING_STATIC" report (severity Critical) and the error log line.
    void SendMissingDefinitionError(const std::string& elementType, const std::string& templateId);
    // Applies the text to the target; false (logged) when it cannot be read.
    bool Set(JsonTarget target, const std::string& content);

    std::string cacheBundleName() const;
    std::string cacheBundleCrc() const;
    std::string cacheBundleContent() const;

    // The JSON service given, or a plain one (for writing maps without one).
    kernel::IJsonSystem& Json() const;

private:
    bool ApplyAndSave(JsonTarget target, const std::string& bundleName, const std::string& crc,
                      const std::string& content);
    platform::IPreferenceStore& Preferences() const;
    platform::ICacheFiles& Cache() const;
    // The text an older version kept in the preferences, moved to the cache file.
    void MoveOldCacheToItsFile();

    GameStaticModelServices services_;
    mutable std::unique_ptr<platform::ICacheFiles> memoryCache_;  // without cache files of its own
};

}  // namespace corebase
