#pragma once
// Asset bundles: folders of assets (laid out as AssetFolder.h describes)
// with a manifest, manifest.json:
//
//   {"name": "icons_android", "hash": "<32 hexadecimal digits>", "crc": 123456789}
//
// "crc" is the CRC-32 of the bundle's content: for every other file of the
// folder, in order of its path relative to the folder ("/" separators), the
// path, a zero byte and the file's bytes (ComputeCrc). A bundle is opened from
// an address, "file://<folder>" or a plain folder path, with the hash and CRC
// the caller expects; all zeros / 0 skip that check. A remote address
// ("http://...") is downloaded by the asynchronous load, as one bundle
// document (AssetBundleArchive.h), through the HTTP transport the owner of the
// engine sets, into the download cache folder, and opened from there.
//
// Asset names in a bundle are lower case. Unloading a bundle keeps the assets
// loaded from it unless asked to destroy them too.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/AssetFolder.h"
#include "platform/crypto/Hash128.h"
#include "platform/scene/Object.h"

namespace platform {

class HttpOperation;
class IHttpTransport;

class AssetBundle : public Object {
public:
    AssetBundle(std::string name, std::string address, std::string folder);
    ~AssetBundle() override;

    const std::string& name() const { return name_; }
    const std::string& address() const { return address_; }
    bool isLoaded() const { return loaded_; }

    bool Contains(const std::string& assetName);
    std::vector<std::string> GetAllAssetNames();
    Object* LoadAsset(const std::string& assetName, const AssetType& type);
    template <typename T>
    T* LoadAsset(const std::string& assetName) {
        auto type = AssetType::Of<T>();
        return AssetType::As<T>(LoadAsset(assetName, type), type);
    }
    std::vector<Object*> LoadAllAssets(const AssetType& type);
    template <typename T>
    std::vector<T*> LoadAllAssets() {
        auto type = AssetType::Of<T>();
        std::vector<T*> out;
        for (Object* o : LoadAllAssets(type)) out.push_back(AssetType::As<T>(o, type));
        return out;
    }

    // Closes the bundle (it can be opened again). With `unloadAllLoadedObjects`
    // the assets loaded from it are destroyed; otherwise they stay usable.
    void Unload(bool unloadAllLoadedObjects);

private:
    friend class AssetBundles;
    std::string name_, address_;
    AssetFolder folder_;
    bool loaded_ = true;
};

// A bundle being opened over frames; done in the frame after the request.
struct AssetBundleRequest {
    std::string address;
    bool isDone = false;
    float progress = 0;
    uint64_t downloadedBytes = 0;  // of the bundle's files, read so far
    std::string error;             // empty on success
    Ref<AssetBundle> assetBundle;
};

class AssetBundles {
public:
    AssetBundles();
    ~AssetBundles();
    AssetBundles(const AssetBundles&) = delete;
    AssetBundles& operator=(const AssetBundles&) = delete;
    static AssetBundles& Current();

    // Whether the bundle cache can take requests (always, unless a test says otherwise).
    bool cacheReady = true;
    // For remote addresses: the transport (none: remote loads fail) and the
    // folder the downloaded bundles are kept in, one subfolder per bundle.
    IHttpTransport* transport = nullptr;
    std::string downloadCache;
    // Forgets every downloaded bundle (the open ones stay open).
    void ClearCache();

    // Opens the bundle at the address now; null with `error` set when it is
    // not a readable bundle folder, does not match the hash or CRC, or is open already.
    AssetBundle* LoadFromAddress(const std::string& address, const Hash128& hash, uint32_t crc, std::string* error);
    std::shared_ptr<AssetBundleRequest> LoadFromAddressAsync(const std::string& address, const Hash128& hash,
                                                             uint32_t crc);
    std::vector<AssetBundle*> LoadedBundles() const;

    // The CRC a manifest must carry for the folder's content.
    static uint32_t ComputeCrc(const std::string& folder);
    // Writes manifest.json for the folder's present content (for tools and tests).
    static bool WriteManifest(const std::string& folder, const std::string& name, const Hash128& hash);

private:
    struct Pending {
        std::shared_ptr<AssetBundleRequest> request;
        Hash128 hash;
        uint32_t crc;
        long long frame;
        std::shared_ptr<HttpOperation> download;  // of a remote address
    };
    // A finished download unpacked into the cache: its folder, or none with `error` set.
    std::optional<std::string> Unpacked(const Pending& pending, std::string* error);
    void CompletePending();

    std::vector<std::unique_ptr<AssetBundle>> bundles_;
    std::vector<std::unique_ptr<AssetFolder::Loaded>> kept_;  // assets that outlive their bundle's unload
    std::vector<Pending> pending_;
    int frameCallback_ = 0;
    friend class AssetBundle;
};

}  // namespace platform
