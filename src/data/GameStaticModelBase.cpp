/*
 * Keeps the local user id and the last applied game-data bundle between starts, and reports
 * lookups that found nothing. Both ways in, UseBundleInCache for a saved or packaged copy and
 * SetAndSave for a downloaded one, compare the text's MD5 with the given checksum before Set fills
 * the target. A bundle that is new to the cache then passes through ApplyAndSave, which stores its
 * text in the cache file and its name and checksum in the preferences. Those are separate stores,
 * so the text is hashed again whenever it is read back for use.
 */
#include "data/GameStaticModelBase.h"

#include <exception>
#include <stdexcept>

#include "kernel/di/DiContainer.h"
#include "platform/core/Log.h"
#include "platform/core/Misuse.h"
#include "platform/crypto/Crypto.h"

namespace corebase {

using platform::Log;

// The values fill the struct by position, so their order must stay that of its fields. Only the
// cache files go through TryResolve; when that gives null, Cache() falls back to memory.
GameStaticModelServices GameStaticModelServices::From(kernel::DiContainer& container) {
    return {container.Resolve<kernel::IJsonSystem>(), container.Resolve<platform::IPreferenceStore>(),
            container.Resolve<platform::ITextResources>(), container.Resolve<kernel::IAnalyticsProvider>(),
            container.TryResolve<platform::ICacheFiles>()};
}

bool GameStaticModelBase::IsSafeBundleName(std::string_view name) {
    if (name.empty() || name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        // Path separators are outside these ranges: "maps_1.2" passes, "a/b" stops at the slash,
        // and "a..b" was already refused above although each of its characters is allowed.
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

platform::IPreferenceStore& GameStaticModelBase::Preferences() const {
    if (!services_.preferences) {
        // Nothing can stand in for the store: release builds throw as before.
        constexpr const char* kWhat = "GameStaticModel: no preference store; make the container with its services";
        platform::Misuse(kWhat);
        throw std::logic_error(kWhat);
    }
    return *services_.preferences;
}

platform::ICacheFiles& GameStaticModelBase::Cache() const {
    if (services_.cache) return *services_.cache;
    // Made on first use and then kept, so a text written by ApplyAndSave can be read back later
    // through the same object. It lasts only as long as this model.
    if (!memoryCache_) memoryCache_ = std::make_unique<platform::MemoryCacheFiles>();
    return *memoryCache_;
}

kernel::IJsonSystem& GameStaticModelBase::Json() const {
    return JsonOrPlain(services_.json.get());
}

std::string GameStaticModelBase::LocalUserId() const {
    return Preferences().GetString(kLocalUserIdKey);
}
void GameStaticModelBase::SetLocalUserId(const std::string& id) {
    Preferences().SetString(kLocalUserIdKey, id);
}
std::string GameStaticModelBase::cacheBundleName() const {
    return Preferences().GetString(kBundleNameKey);
}
std::string GameStaticModelBase::cacheBundleCrc() const {
    return Preferences().GetString(kBundleCrcKey);
}
std::string GameStaticModelBase::cacheBundleContent() const {
    // A missing file reads as empty text, which UseBundleInCache puts through the same checksum
    // comparison as any other.
    return Cache().Read(kBundleCacheFile).value_or(std::string());
}

void GameStaticModelBase::MoveOldCacheToItsFile() {
    platform::IPreferenceStore& prefs = Preferences();
    if (!prefs.HasKey(kBundleContentKey)) return;
    // A file already there is newer than the text left in the preferences.
    if (!Cache().Read(kBundleCacheFile) && !Cache().Write(kBundleCacheFile, prefs.GetString(kBundleContentKey)))
        return;  // kept where it is until a write succeeds
    // Reached when the file already existed or the write has just succeeded, so the old text is
    // dropped only once the file holds a text. Later calls then return at the HasKey test.
    prefs.DeleteKey(kBundleContentKey);
    Log::Info("The cached game data moved from the preferences to " + std::string(kBundleCacheFile));
}

void GameStaticModelBase::SendMissingDefinitionError(const std::string& elementType,
                                                     const std::string& templateId) {
    std::string message = "Missing static of type " + elementType + " with id " + templateId;
    // Analytics is optional; the log line below is written either way.
    if (services_.analytics) {
        kernel::ErrorEvent event("MISSING_STATIC", kernel::ErrorEvent::ESeverity::Critical, message);
        services_.analytics->SendEvent(&event);
    }
    Log::Error(message);
}

bool GameStaticModelBase::Set(JsonTarget target, const std::string& content) {
    kernel::JsonStatus status;
    try {
        status = Json().Populate(content, target.type(), target.object(), false);
    } catch (const std::exception& e) {
        // A thrown exception becomes a failed status, so callers see one kind of failure, a false
        // result.
        status = kernel::JsonStatus::Fail(e.what());
    }
    if (!status)
        Log::Error("UNABLE TO DESERIALIZE GAME STATIC DATA CONTENT. FORCING RELOAD. " + status.error());
    return status.ok();
}

bool GameStaticModelBase::SetAndSave(JsonTarget target, const std::string& bundleName, const std::string& crc,
                                     const std::string& content) {
    std::string hash = platform::Crypto::Md5Hex(content);
    // An exact text comparison: the checksum must be written in the same hex form that Md5Hex
    // produces.
    if (hash != crc) {
        Log::Warning("GameData download wrong CRC. Local=" + hash + " Remote=" + crc + " Refusing it.");
        return false;
    }
    return ApplyAndSave(target, bundleName, crc, content);
}

bool GameStaticModelBase::ApplyAndSave(JsonTarget target, const std::string& bundleName,
                                       const std::string& crc, const std::string& content) {
    // Nothing has been stored yet, so a text that cannot be applied leaves the previous cached
    // bundle in place.
    if (!Set(target, content)) return false;
    // The text first: names that point at an old text fail its checksum and
    // fetch the bundle again, never use the wrong one.
    Cache().Write(kBundleCacheFile, content);
    platform::IPreferenceStore& prefs = Preferences();
    prefs.SetString(kBundleNameKey, bundleName);
    prefs.SetString(kBundleCrcKey, crc);
    // An old text can still be here if its move to the file failed or UseBundleInCache was not
    // called first. It belongs to an earlier bundle than the names just stored.
    if (prefs.HasKey(kBundleContentKey)) prefs.DeleteKey(kBundleContentKey);
    Log::Info("New game data used and saved for next boot ups " + bundleName);
    return true;
}

bool GameStaticModelBase::UseBundleInCache(JsonTarget target, const std::string& bundleName,
                                           const std::string& crc) {
    // Must come before the cache is read, or a text still held in the preferences would be missed
    // and the checksum would not match.
    MoveOldCacheToItsFile();
    if (cacheBundleName() == bundleName && cacheBundleCrc() == crc) {
        std::string saved = cacheBundleContent();
        std::string hash = platform::Crypto::Md5Hex(saved);
        if (hash == crc) {
            Log::Info("Using GameData from cache! " + bundleName);
            // Needs no saving, since name, checksum and text are already stored. The result is
            // final: the packaged copy is not tried after it.
            return Set(target, saved);
        }
        Log::Info("GameData cache file wrong CRC. Local=" + hash + " Remote=" + crc +
                  " Requesting a new file.");
    }
    // The name has only been compared so far; from here it becomes part of a resource path.
    if (!IsSafeBundleName(bundleName)) {
        Log::Warning(
            "The bundle name the server gave is not a plain file name; no packaged copy is looked for.");
        return false;
    }
    Log::Info("Trying bundle data from resources " + bundleName);
    std::optional<std::string> packaged =
        services_.resources ? services_.resources->Load(kPackagedBundlesFolder + bundleName) : std::nullopt;
    if (!packaged || platform::Crypto::Md5Hex(*packaged) != crc) return false;
    // The checksum was compared just above, so this skips SetAndSave, which would hash the text
    // again. Saving it lets the next start take the cached copy.
    if (ApplyAndSave(target, bundleName, crc, *packaged)) return true;
    Log::Error("Error populating bundle contents from resources, bad json or bad types in target.");
    return false;
}

}  // namespace corebase
