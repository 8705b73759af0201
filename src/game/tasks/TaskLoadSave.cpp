/*
 * Finds or creates the save record for one slot, then finishes the task. DoStart picks LocalLoad
 * or ServerLoad from the account's state; ServerLoad falls back to TryServerLoad, and both answer
 * through callbacks wrapped by Guarded. The subclasses supply the slot, the log prefix and, for
 * the event slot, a modified starter and a last check in Finish. Setup or Inject must come before
 * DoStart.
 */
#include "game/tasks/TaskLoadSave.h"

#include "game/liveevents/IIdleEventSystem.h"
#include "game/liveevents/IdleEventSystem.h"
#include "game/save/ISaveAccount.h"
#include "game/save/SaveSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Misuse.h"
#include "server/account/LoginEvents.h"
#include "server/protocol/ErrorCodes.h"

namespace quorvanta {

// The wrapper keeps a weak reference to the run token. DoStop and OnDestroy reset the token and a
// new DoStart replaces it, so a late answer fails the lock and is dropped before it touches this
// task.
template <typename F>
auto SaveLoadTask::Guarded(F action) {
    return [run = std::weak_ptr<int>(run_), action = std::move(action)](auto&&... args) {
        if (run.lock()) action(std::forward<decltype(args)>(args)...);
    };
}

void SaveLoadTask::Log(const std::string& what) const { platform::Log::Info(Prefix() + what); }

void SaveLoadTask::Inject(kernel::DiContainer& container) {
    Task::Inject(container);
    // The collaborators are kept as bare pointers, so their owners have to outlive the task's use
    // of them.
    c_.saveSystem = container.TryResolve<SaveSystem>().get();
    c_.idleEventSystem = container.TryResolve<IIdleEventSystem>().get();
    c_.account = container.TryResolve<ISaveAccount>().get();
    c_.messageBus = container.TryResolve<kernel::IMessageBusGlobalSubscriber>().get();
}

void TaskResetIdleEventModel::Inject(kernel::DiContainer& container) {
    SaveLoadTask::Inject(container);
    auto events = container.TryResolve<IdleEventSystem>();
    // Without the service, hooks given earlier through SetEventHooks stay in place.
    if (!events) return;
    IdleEventSystem* live = events.get();
    hooks_.shouldResetEventSaveModel = [live] { return live->ShouldResetEventSaveModel(); };
    hooks_.modifyInitialSaveModelForCurrentEvent = [live](SaveModel& save) {
        live->ModifyInitialSaveModelForCurrentEvent(save);
    };
}

void SaveLoadTask::DoStart() {
    if (!c_.saveSystem || !c_.account)
        return platform::Misuse(name() + ": the save task has no save system or account; call Setup first");
    // A fresh token also cuts off callbacks still pending from an earlier start.
    run_ = std::make_shared<int>(0);
    const bool online = !c_.account->IsOffline();
    // Only an online login counts as the server's word. Offline, a saved time of 0 proves nothing,
    // so the uploads are left as they are.
    if (online && c_.account->DataSavedTime() <= 0)
        c_.saveSystem->ReleaseUploads(Slot(), "the login says the server holds no copy");
    if (c_.account->DataSavedTime() <= 0 || !online)
        LocalLoad();
    else
        ServerLoad();
}

bool SaveLoadTask::HasLocalSave(SaveType slot) const { return c_.saveSystem->LoadLocalSave(slot) != nullptr; }

std::shared_ptr<SaveModel> SaveLoadTask::StarterSave(SaveType slot) const {
    return std::make_shared<SaveModel>(SaveModel::CreateStarterSave(slot));
}

void SaveLoadTask::CreateStartSave(SaveType slot, bool upload) { c_.saveSystem->Save(StarterSave(slot), upload); }

void SaveLoadTask::LocalLoad() {
    const SaveType slot = Slot();
    if (HasLocalSave(slot)) {
        Log("INITIAL SAVE LOCAL");
    } else {
        Log("INITIAL SAVE NO LOCAL");
        CreateStartSave(slot);
    }
    Finish();
}

void SaveLoadTask::ServerLoad() {
    const SaveType slot = Slot();
    if (!c_.saveSystem->GetLoadUrl(slot)) {
        Log("NO STORAGE ADDRESS TRY SERVER LOAD");
        TryServerLoad(slot, false);
        return;
    }
    c_.saveSystem->Load(
        slot,
        Guarded([this](const std::shared_ptr<SaveModel>&) {
            Log("LOAD SUCCESS");
            Finish();
        }),
        Guarded([this](const std::string& error) {
            // A local save is preferred to a second request, so the server is asked only when the
            // slot would otherwise be empty.
            const SaveType failed = Slot();
            if (HasLocalSave(failed)) {
                Log("LOAD FAIL LOCAL");
                Finish();
            } else if (error == SaveSystem::JSON_ERROR) {
                // The copy exists but does not read: the server is asked before a starter replaces it.
                Log("LOAD FAIL NO LOCAL JSON ERROR");
                TryServerLoad(failed, true);
            } else {
                Log("LOAD FAIL NO LOCAL TRY SERVER LOAD");
                TryServerLoad(failed, false);
            }
        }));
}

void SaveLoadTask::TryServerLoad(SaveType slot, bool storageCopyUnreadable) {
    c_.saveSystem->ServerLoad(
        slot,
        Guarded([this](const std::shared_ptr<SaveModel>&) {
            Log("SERVER LOAD SUCCESS");
            Finish();
        }),
        Guarded([this, slot, storageCopyUnreadable](int errorCode, bool unreadableCopy) {
            if (HasLocalSave(slot)) {  // only when the storage download was skipped
                Log("LOAD FAIL LOCAL");
                Finish();
                return;
            }
            if (errorCode == server::ErrorCodes::ErrorDownloadingGameData) {
                Log("SERVER LOAD FAIL CREATE SAVE");
                // Uploaded only when the server confirmed it holds no copy; else
                // nothing is uploaded over the copy until it does.
                const bool noCopy = !unreadableCopy && !storageCopyUnreadable;
                // Either flag rules out an upload. For example, a JSON error from the storage
                // arrives here with storageCopyUnreadable true, so noCopy is false even if the
                // server reports unreadableCopy false, and the starter stays local. The hold or
                // release is set before the starter is saved, so that the save already meets it.
                if (noCopy)
                    c_.saveSystem->ReleaseUploads(slot, "the server holds no copy");
                else
                    c_.saveSystem->HoldUploads(slot, unreadableCopy ? "the server's copy does not read"
                                                                    : "the stored copy does not read");
                CreateStartSave(slot, noCopy);
                Finish();
                return;
            }
            // Other failures do not tell whether a copy exists, so no starter is stored and Finish
            // is not called; the failure is announced on the bus if there is one.
            const int code = server::ErrorCodes::ConnectionError;
            if (c_.messageBus) c_.messageBus->Notify(server::LoginErrorEvent(2, code));
            platform::Log::Info("errorCode: " + std::to_string(code) + ", userId: " + c_.account->UserId());
        }));
}

// Without a live-event service the normal slot is loaded.
SaveType TaskLoadSave::Slot() const {
    return c_.idleEventSystem ? c_.idleEventSystem->GetCurrentMode() : SaveType::Normal;
}

// CreateStartSave reaches this override both for a missing save and for a reset, so either starter
// fits the running event.
std::shared_ptr<SaveModel> TaskResetIdleEventModel::StarterSave(SaveType slot) const {
    auto save = SaveLoadTask::StarterSave(slot);
    if (hooks_.modifyInitialSaveModelForCurrentEvent) hooks_.modifyInitialSaveModelForCurrentEvent(*save);
    return save;
}

// Reached through Finish once the slot has a save, whether fetched, local or new. Without the hook
// nothing is reset and the task just completes.
void TaskResetIdleEventModel::OnLoadFinished() {
    if (hooks_.shouldResetEventSaveModel && hooks_.shouldResetEventSaveModel()) {
        platform::Log::Info("#SAVE MODEL# I NEED TO RESET THE EVENT MODEL");
        CreateStartSave(SaveType::Event);
    }
    Complete();
}

}  // namespace quorvanta
