/*
 * Opens bundle folders once their manifest matches both their content and what the caller expects,
 * and keeps the list of open bundles. A direct load runs its checks in one call. An asynchronous
 * load only queues a request, which a per-frame callback finishes in a later frame through the
 * same direct load, after unpacking the download into the cache folder when there was one.
 * Unloading marks a bundle closed and destroys its assets or hands them to the service; the closed
 * object itself is erased by the next run of that callback.
 */
#include "platform/assets/AssetBundle.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/assets/AssetBundleArchive.h"
#include "platform/assets/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/crypto/Crc32.h"
#include "platform/net/HttpTransport.h"
#include "platform/text/JsonText.h"

namespace platform {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

const char* kManifest = "manifest.json";

// Counts the regular files at every depth, the manifest included. An error while walking ends the
// sum early instead of throwing, so a folder that is gone counts as 0.
uint64_t FolderBytes(const std::string& folder) {
    uint64_t bytes = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) bytes += it->file_size(ec);
    return bytes;
}

std::optional<std::string> ReadFile(const fs::path& path) { return Content::ReadFile(path.string()); }

// The folder an address names, or nothing for a remote address.
std::optional<std::string> LocalFolder(const std::string& address) {
    const std::string file = "file://";
    if (address.compare(0, file.size(), file) == 0) return address.substr(file.size());
    if (address.find("://") != std::string::npos) return std::nullopt;
    return address;
}

struct Manifest {
    std::string name;
    Hash128 hash;
    uint32_t crc = 0;
};

// A missing member, a wrong type and a bad hash all throw and end in the one catch, which turns
// them into `error`. The fields are filled one after another, so `out` may be half set when this
// returns false.
bool ReadManifest(const fs::path& folder, Manifest& out, std::string& error) {
    auto text = ReadFile(folder / kManifest);
    if (!text) {
        error = "Cannot open the AssetBundle manifest " + (folder / kManifest).string();
        return false;
    }
    try {
        json doc = JsonText::ReadOrThrow(*text);
        auto hash = Hash128::Parse(doc.at("hash").get<std::string>());
        if (!hash) throw std::runtime_error("\"hash\" is not 32 hexadecimal digits");
        out.name = doc.at("name").get<std::string>();
        out.hash = *hash;
        out.crc = doc.at("crc").get<uint32_t>();
        return true;
    } catch (const std::exception& e) {
        error = "The AssetBundle manifest " + (folder / kManifest).string() + " is not valid: " + e.what();
        return false;
    }
}

}  // namespace

// The folder's label reads the member name_, not the parameter, which has been moved from by then.
// This relies on name_ being declared before folder_.
AssetBundle::AssetBundle(std::string name, std::string address, std::string folder)
    : name_(std::move(name)),
      address_(std::move(address)),
      folder_(std::move(folder), AssetFolder::Naming::LowerCaseFileNames, "the bundle '" + name_ + "'") {}

AssetBundle::~AssetBundle() = default;

// A closed bundle object lives on until the next frame's clean-up, so this and the look-ups below
// answer as if it were empty.
bool AssetBundle::Contains(const std::string& assetName) { return loaded_ && folder_.Contains(assetName); }

std::vector<std::string> AssetBundle::GetAllAssetNames() {
    return loaded_ ? folder_.Names() : std::vector<std::string>{};
}

Object* AssetBundle::LoadAsset(const std::string& assetName, const AssetType& type) {
    return loaded_ ? folder_.Load(assetName, type) : nullptr;
}

std::vector<Object*> AssetBundle::LoadAllAssets(const AssetType& type) {
    return loaded_ ? folder_.LoadAll(type) : std::vector<Object*>{};
}

// Calling this again does nothing. The bundle object is not deleted here, since the caller may
// still be using it; CompletePending erases it later. Assets that are to survive move to the
// service's kept_, because folder_ goes away with the bundle.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (!loaded_) return;
    loaded_ = false;
    auto& service = AssetBundles::Current();
    if (unloadAllLoadedObjects)
        folder_.DestroyLoaded();
    else
        service.kept_.push_back(folder_.ReleaseLoaded());
    ReleaseId();  // handles to the bundle read as absent from here on
}

// The callback holds `this`, so the destructor has to remove it before the service is gone.
AssetBundles::AssetBundles() {
    frameCallback_ = Engine::Current().AddFrameCallback(Engine::FramePhase::Input, [this] { CompletePending(); });
}

AssetBundles::~AssetBundles() {
    // There may be no current engine any more at this point, and then there is no callback left to
    // remove.
    if (auto* engine = Engine::TryCurrent()) engine->RemoveFrameCallback(frameCallback_);
}

AssetBundles& AssetBundles::Current() { return Engine::Current().Service<AssetBundles>(); }

std::vector<AssetBundle*> AssetBundles::LoadedBundles() const {
    std::vector<AssetBundle*> out;
    for (const auto& b : bundles_)
        if (b->loaded_) out.push_back(b.get());
    return out;
}

// The checks run from address to manifest, hash, CRC, open duplicates and index, and the first
// failure decides the message. `error` is left untouched on success. The returned pointer belongs
// to bundles_, which holds each bundle by unique_ptr, so it stays valid when the vector grows.
AssetBundle* AssetBundles::LoadFromAddress(const std::string& address, const Hash128& hash, uint32_t crc,
                                           std::string* error) {
    std::string failure;
    auto fail = [&](std::string text) -> AssetBundle* {
        if (error) *error = std::move(text);
        return nullptr;
    };
    auto folder = LocalFolder(address);
    if (!folder) return fail("The AssetBundle address '" + address + "' is not a local folder");
    Manifest manifest;
    if (!ReadManifest(*folder, manifest, failure)) return fail(failure);
    if (hash.isValid() && manifest.hash != hash)
        return fail("Hash mismatch. Requested " + hash.ToString() + ", the AssetBundle '" + address + "' has " +
                    manifest.hash.ToString());
    uint32_t computed = ComputeCrc(*folder);
    // The manifest's own CRC is compared even when the caller passes 0. With 7 in the manifest, 9
    // computed and 0 passed, the message says provided 7, calculated 9; with 5 passed and 9 in
    // both other places it says provided 5.
    if (manifest.crc != computed || (crc != 0 && crc != computed))
        return fail("CRC Mismatch. Provided " + std::to_string(crc != 0 ? crc : manifest.crc) + ", calculated " +
                    std::to_string(computed) + " from data. Will not load AssetBundle '" + address + "'");
    // Bundles are told apart by manifest name, not address, so a copy in another folder is refused
    // too. Closed ones are passed over, which lets a bundle be reopened in the frame it was
    // unloaded.
    for (const auto& b : bundles_)
        if (b->loaded_ && b->name_ == manifest.name)
            return fail("The AssetBundle '" + address +
                        "' can't be loaded because another AssetBundle with the same files is already loaded.");
    auto bundle = std::make_unique<AssetBundle>(manifest.name, address, *folder);
    if (!bundle->folder_.Index(&failure)) return fail(failure);
    bundles_.push_back(std::move(bundle));
    return bundles_.back().get();
}

std::shared_ptr<AssetBundleRequest> AssetBundles::LoadFromAddressAsync(const std::string& address, const Hash128& hash,
                                                                       uint32_t crc) {
    auto request = std::make_shared<AssetBundleRequest>();
    request->address = address;
    Pending pending{request, hash, crc, Engine::Current().frameCount(), nullptr};
    // Without a transport or a cache folder a remote request is queued with no download, and
    // CompletePending then ends it with the "not a local folder" error.
    if (!LocalFolder(address) && transport && !downloadCache.empty())
        pending.download = transport->Send(HttpRequest::Get(address));
    pending_.push_back(std::move(pending));
    return request;
}

void AssetBundles::CompletePending() {
    // Closed bundles are kept until the next frame, so none goes away inside a call of its own.
    bundles_.erase(std::remove_if(bundles_.begin(), bundles_.end(), [](const auto& b) { return !b->loaded_; }),
                   bundles_.end());
    long long frame = Engine::Current().frameCount();
    // The queue is moved out first because requests that must wait are pushed back onto pending_
    // inside the loop, which would otherwise invalidate the iteration.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& p : pending) {
        // A request made in frame 10 is skipped while the frame is still 10 and can finish from
        // frame 11 on, so the caller has it in hand before it is done.
        if (p.frame >= frame) {
            pending_.push_back(std::move(p));
            continue;
        }
        if (p.download && !p.download->isDone()) {
            pending_.push_back(std::move(p));
            continue;
        }
        std::string error;
        std::optional<std::string> folder = LocalFolder(p.request->address);
        if (p.download) folder = Unpacked(p, &error);
        // The prefix makes LocalFolder return the path unchanged even if it contains "://". A
        // failed unpacking has already set `error`, so the general message below does not replace
        // it.
        if (folder) p.request->assetBundle = LoadFromAddress("file://" + *folder, p.hash, p.crc, &error);
        else if (error.empty()) error = "The AssetBundle address '" + p.request->address + "' is not a local folder";
        p.request->error = error;
        if (p.request->assetBundle) p.request->downloadedBytes = FolderBytes(*folder);
        p.request->progress = 1;
        p.request->isDone = true;
    }
}

std::optional<std::string> AssetBundles::Unpacked(const Pending& pending, std::string* error) {
    const HttpResponse& response = pending.download->response();
    const std::string& address = pending.request->address;
    if (response.transportError || response.status != 200) {
        *error = "Cannot download the AssetBundle '" + address + "': " +
                 (response.transportError ? response.error : "HTTP " + std::to_string(response.status));
        return std::nullopt;
    }
    std::string name = address.substr(address.find_last_of('/') + 1);
    if (name.empty() || name == "." || name == "..") name = "bundle";
    const std::string folder = (fs::path(downloadCache) / name).string();
    std::string why;
    if (!AssetBundleArchive::Unpack(response.body, folder, &why)) {
        *error = "The AssetBundle '" + address + "' is not a bundle document: " + why;
        return std::nullopt;
    }
    return folder;
}

// Deletes the entries but leaves the cache folder itself in place. Failures are not reported.
void AssetBundles::ClearCache() {
    if (downloadCache.empty()) return;
    std::error_code ec;
    for (fs::directory_iterator it(downloadCache, ec), end; !ec && it != end; it.increment(ec))
        fs::remove_all(it->path(), ec);
}

uint32_t AssetBundles::ComputeCrc(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::string relative = fs::relative(it->path(), folder).generic_string();
        // The manifest is left out because it carries the result. Only the one at the top matches;
        // "sub/manifest.json" is counted as content.
        if (relative != kManifest) files.push_back(relative);
    }
    // Directory order is unspecified and the CRC depends on order, so the paths are sorted first.
    std::sort(files.begin(), files.end());
    uint32_t crc = 0;
    for (const auto& f : files) {
        crc = Crc32(f, crc);
        // The zero byte separates path from content: without it, file "a" holding "bc" and file
        // "ab" holding "c" would feed the same bytes. The length is given because a plain "\0"
        // literal would make an empty view.
        crc = Crc32(std::string_view("\0", 1), crc);
        crc = Crc32(ReadFile(fs::path(folder) / f).value_or(""), crc);
    }
    return crc;
}

// Call this after the last change to the other files, since any later change makes the stored CRC
// differ and the load fail.
bool AssetBundles::WriteManifest(const std::string& folder, const std::string& name, const Hash128& hash) {
    json doc = {{"name", name}, {"hash", hash.ToString()}, {"crc", ComputeCrc(folder)}};
    std::ofstream out(fs::path(folder) / kManifest, std::ios::binary);
    out << doc.dump(2);
    return static_cast<bool>(out);
}

}  // namespace platform
