// The save system's reading side: the local files, the fetched copies and the
// choice between them.
#include <cmath>
#include <filesystem>

#include "game/calls/SaveCalls.h"
#include "game/model/GameStaticModel.h"
#include "game/save/IOUtil.h"
#include "game/save/SaveCheck.h"
#include "game/save/SaveSystem.h"
#include "platform/core/Log.h"
#include "platform/text/CompositeFormat.h"
#include "server/protocol/ErrorCodes.h"

namespace quorvanta {

namespace {

// Serves both the id check in GetLoadUrl and PercentEncode, which adds '.' and '~' to it, so a
// change here alters which ids are accepted as well as how text is escaped.
bool IsStorageIdCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Percent-encoding of everything but the unreserved characters.
std::string PercentEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned so that bytes above 127 stay positive and c >> 4 is a valid index of 0 to
    // 15. A space (0x20) becomes %20, and the byte 0xE9 becomes %E9.
    for (unsigned char c : text) {
        if (IsStorageIdCharacter(static_cast<char>(c)) || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Logs the reason and hands the verdict back, so every exit of IsRemoteSaveBetter leaves a trace
// of what decided it.
bool Chosen(bool remote, const std::string& reason) {
    platform::Log::Info(reason);
    return remote;
}

}  // namespace

// The one gate for the local file, the storage download and the server's reply. `problem` may be
// null and is left untouched on success.
std::shared_ptr<SaveModel> SaveSystem::ParseSave(kernel::IJsonSystem& json, const GameStaticModel* data,
                                                 std::string_view text, std::string* problem) {
    kernel::JsonStatus status;
    auto read = json.DeserializeObject<SaveModel>(text, &status);
    std::optional<std::string> fault;
    // The parser can yield nothing without reporting an error, which gets its own text.
    // FindSaveFault runs only on a record that was actually read.
    if (!read)
        fault = status.ok() ? std::string("no record in the text") : status.error();
    else
        fault = FindSaveFault(*read, data);
    if (fault) {
        if (problem) *problem = *fault;
        return nullptr;
    }
    return std::make_shared<SaveModel>(std::move(*read));
}

bool SaveSystem::MoveAside(const std::string& path, const std::string& suffix, const std::string& why) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string target = path + suffix;
    // Takes the first free name so that earlier copies stay: with .corrupt and .corrupt.1 present,
    // the loop tries .1, then .2, and stops there. The error_code overloads report failures
    // through `ec` instead of throwing.
    for (int n = 1; fs::exists(target, ec) && n < 1000; ++n) target = path + suffix + "." + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) {
        platform::Log::Error("#SAVE MODEL# the local save " + path + " " + why + " and cannot be moved aside: " +
                             ec.message());
        return false;
    }
    platform::Log::Warning("#SAVE MODEL# the local save " + path + " " + why + "; kept as " + target);
    return true;
}

// A missing or empty file is simply no save. One that fails ParseSave is moved away first, because
// the next Save would write over it at the same path. The result is not put in lastSaveModel; only
// Save and StoreFetched do that.
std::shared_ptr<SaveModel> SaveSystem::LoadLocalSave(SaveType type) {
    if (!c_.json) return nullptr;
    const std::string path = GetPath(GetDataName(type));
    std::optional<std::string> text = IOUtil::LoadStringFromFile(path);
    if (!text || text->empty()) return nullptr;
    std::string problem;
    auto save = ParseSave(*c_.json, c_.gameStaticModel, *text, &problem);
    if (!save) {
        MoveAside(path, ".corrupt", "does not read (" + problem + ")");
        return nullptr;
    }
    platform::Log::Info("#SAVE MODEL# loading " + save->ToString());
    return save;
}

// The first difference decides, in the order seeds, farm count, fruit levels, medals, time. A
// remote with 5 seeds and one farm beats a local with 4 seeds and six farms. With both absent the
// answer is false, as the remote is tested first.
bool SaveSystem::IsRemoteSaveBetter(const SaveModel* remote, const SaveModel* local) {
    if (!remote) return Chosen(false, "NO REMOTE SAVE");
    if (!local) return Chosen(true, "NO LOCAL SAVE");
    if (remote->infinitySeeds > local->infinitySeeds) return Chosen(true, "REMOTE MORE INFINITY SEEDS");
    if (remote->infinitySeeds < local->infinitySeeds) return Chosen(false, "LOCAL MORE INFINITY SEEDS");
    const size_t remoteFarms = remote->farms ? remote->farms->size() : 0;
    const size_t localFarms = local->farms ? local->farms->size() : 0;
    if (remoteFarms > localFarms) return Chosen(true, "REMOTE MORE FARMS");
    if (remoteFarms < localFarms) return Chosen(false, "LOCAL MORE FARMS");
    // The counts are equal by now, so one index fits both lists, and with no farms the absent
    // lists are never dereferenced. The last farm weighs most: remote levels {9, 2} against local
    // {3, 4} go to the local save at index 1, before farm 0 is looked at.
    for (size_t i = remoteFarms; i-- > 0;) {
        const int r = (*remote->farms)[i].level, l = (*local->farms)[i].level;
        if (r > l) return Chosen(true, "REMOTE HIGHER LEVEL FRUIT " + std::to_string(i));
        if (r < l) return Chosen(false, "LOCAL HIGHER LEVEL FRUIT " + std::to_string(i));
    }
    const size_t remoteMedals = remote->medalsLevel ? remote->medalsLevel->size() : 0;
    const size_t localMedals = local->medalsLevel ? local->medalsLevel->size() : 0;
    if (remoteMedals < localMedals) return Chosen(false, "LOCAL HAS MORE MEDALS");
    // A tie goes to the remote copy: two records stamped 100 that match in everything above choose
    // the remote.
    if (remote->timestamp >= local->timestamp) return Chosen(true, "REMOVE MORE OR EQUALLY RECENT");
    return Chosen(false, "LOCAL MORE RECENT");
}

std::optional<std::string> SaveSystem::GetLoadUrl(SaveType type) const {
    const std::string id = c_.account ? c_.account->UserId() : std::string();
    // The 9 characters dropped below and the 4 needed for the folder prefixes make 13. A shorter
    // id would give incomplete folders, and below 9 characters substr would throw.
    if (id.size() < kMinStorageUserIdLength) return std::nullopt;
    for (char ch : id)
        if (!IsStorageIdCharacter(ch)) return std::nullopt;
    // For the id abcdefghiJKLM this is JKLM, giving the folders J, JK, JKL and JKLM, followed by
    // the full id and the slot name. The check above leaves nothing to escape, so no prefix can
    // cut a %XX sequence in half.
    const std::string rest = PercentEncode(id.substr(9));
    const std::string bucket = c_.settings ? c_.settings->S3URL() : std::string();
    return platform::Format(c_.testStorage ? LOAD_TEST_URL_FORMAT : LOAD_URL_FORMAT, bucket, rest.substr(0, 1),
                            rest.substr(0, 2), rest.substr(0, 3), rest.substr(0, 4), PercentEncode(id),
                            GetDataName(type));
}

void SaveSystem::StoreFetched(const std::shared_ptr<SaveModel>& save) {
    // The slot comes from the record's own type, which ParseSave has already limited to 0 or 1.
    lastSaveModel[static_cast<size_t>(save->type) & 1] = save;
    if (!IsUploadHeld(save->type)) return;
    // The local file grew from a starter that stood in for this copy: the copy is the player's progress.
    if (IsLocalSaveAvailable(save->type))
        MoveAside(GetPath(GetDataName(save->type)), ".starter", "was started while the server's copy could not be read");
    // Released only after the starter file has been dealt with. If the run ends in between, the
    // hold is still on disk and the next copy that reads finishes the job.
    ReleaseUploads(save->type, "the server's copy reads again and is played");
}

std::string SaveSystem::HoldPath(SaveType type) const { return c_.dataFolder + "/Save/" + GetDataName(type) + ".held"; }

// The marker file is the whole state, with no flag in memory to keep in step. Without a data
// folder nothing is ever held.
bool SaveSystem::IsUploadHeld(SaveType type) const {
    return !c_.dataFolder.empty() && IOUtil::ExistsFile(HoldPath(type));
}

// The reason is written as the file's content for a person to read; the code tests only that the
// file exists.
void SaveSystem::HoldUploads(SaveType type, const std::string& why) {
    if (c_.dataFolder.empty()) return;
    IOUtil::SaveToFile(HoldPath(type), why);
    platform::Log::Warning("#SAVE MODEL# uploads of " + GetDataName(type) + " are held until the server confirms it "
                           "holds no copy: " + why);
}

// Does nothing when no hold is set, so it can be called repeatedly. If the marker cannot be
// removed, the hold stays and nothing is logged.
void SaveSystem::ReleaseUploads(SaveType type, const std::string& why) {
    if (!IsUploadHeld(type) || !IOUtil::RemoveFile(HoldPath(type))) return;
    platform::Log::Info("#SAVE MODEL# uploads of " + GetDataName(type) + " go on: " + why);
}

void SaveSystem::Load(SaveType type, OnLoadSuccess onSuccess, OnLoadError onError) {
    // Comes before the checks, so a running download is stopped even when this call then ends in
    // an error. Those early errors are reported before Load returns.
    StopLoad();
    if (c_.account && c_.account->IsOffline()) {
        if (onError) onError(OFFLINE_ERROR);
        return;
    }
    std::optional<std::string> url = GetLoadUrl(type);
    if (!url || !c_.transport) {
        if (onError) onError(url ? "no HTTP transport" : "no storage address for this user id");
        return;
    }
    download_ = StartRoutine(Download(*url, std::move(onSuccess), std::move(onError)));
}

void SaveSystem::StopLoad() {
    // The routine is stopped before the request is dropped, because its wait polls a raw pointer
    // to the object that request_ owns.
    StopRoutine(download_);
    if (request_ && c_.transport) c_.transport->Cancel(request_);
    request_.reset();
}

// The address and callbacks are taken by value since they are used after the wait, when Load has
// long returned.
platform::Routine SaveSystem::Download(std::string url, OnLoadSuccess onSuccess, OnLoadError onError) {
    const double timeout = c_.settings ? c_.settings->requestTimeoutSeconds() : 30;
    request_ = c_.transport->Send(platform::HttpRequest::Get(url, timeout));
    const platform::HttpOperation* request = request_.get();
    co_await platform::WaitUntil([request] { return request->isDone(); });
    const platform::HttpResponse response = request_->response();
    // Both members are cleared before any callback runs, so a callback may call Load or StopLoad
    // without cancelling the routine it is running in or having its new download overwritten.
    request_.reset();
    download_ = {};
    if (response.transportError || response.status < 200 || response.status >= 300) {
        if (onError) onError(response.transportError ? response.error : "HTTP " + std::to_string(response.status));
        co_return;
    }
    std::string problem;
    auto save = ParseSave(*c_.json, c_.gameStaticModel, response.body, &problem);
    if (!save) {
        platform::Log::Warning("#SAVE MODEL# the downloaded save does not read: " + problem);
        // The caller gets the same JSON_ERROR for bad syntax and for an unsound value; only the
        // log tells which it was.
        if (onError) onError(JSON_ERROR);
        co_return;
    }
    // Stored before the callback, so GetLastSaveModel already returns this record inside
    // onSuccess.
    StoreFetched(save);
    if (onSuccess) onSuccess(save);
}

// Unlike Load, this keeps no handle to the call: StopLoad does not cancel it, and a second call
// does not replace the first.
void SaveSystem::ServerLoad(SaveType type, OnLoadSuccess onSuccess, OnServerLoadError onServerError) {
    if (!c_.wireCall) {
        if (onServerError) onServerError(server::ErrorCodes::ConnectionError, false);
        return;
    }
    auto call = std::make_shared<CallLoadData>();
    c_.wireCall(*call);
    call->Set("session", c_.settings ? c_.settings->session() : std::string()).Set("data_name", GetDataName(type));
    auto* json = c_.json;
    const GameStaticModel* data = c_.gameStaticModel;
    call->Call(
        [this, json, data, onSuccess, onServerError](server::CallBase& done) {
            std::string problem;
            auto save = ParseSave(*json, data, static_cast<CallLoadData&>(done).body, &problem);
            if (!save) {
                platform::Log::Warning("#SAVE MODEL# the server's save does not read: " + problem);
                // Passes true only here, where a reply came but its record was refused. A failed
                // call or missing wiring passes false.
                if (onServerError) onServerError(server::ErrorCodes::ErrorDownloadingGameData, true);
                return;
            }
            StoreFetched(save);
            platform::Log::Info("#SAVE MODEL# loading " + save->ToString());
            if (onSuccess) onSuccess(save);
        },
        [onServerError](server::CallBase& failed) {
            if (onServerError) onServerError(failed.errorCode, false);
        });
}

}  // namespace quorvanta
