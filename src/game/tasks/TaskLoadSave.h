#pragma once
// The start-up tasks that fetch the save record a slot is about to play:
// TaskLoadSave for the slot of the current mode, TaskResetIdleEventModel for
// the live-event slot. With a server copy (the account's data_saved_time above
// 0, online) the storage download is tried, then "/User/LoadData"; else the
// local file. Without any, the slot's starter save is stored. A starter save is
// uploaded only when the server has said it holds no copy; one that replaces
// an unreadable server copy stays local until the next save of the game.
// Every branch logs "#TASK SAVE#<task> <what happened>".
#include <functional>
#include <memory>
#include <string>

#include "game/save/SaveModel.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/tasks/Task.h"

namespace quorvanta {

class IIdleEventSystem;
class ISaveAccount;
class SaveSystem;

class SaveLoadTask : public kernel::Task {
public:
    struct Collaborators {
        SaveSystem* saveSystem = nullptr;
        IIdleEventSystem* idleEventSystem = nullptr;
        ISaveAccount* account = nullptr;
        kernel::IMessageBusGlobalSubscriber* messageBus = nullptr;
    };
    void Setup(Collaborators collaborators) { c_ = std::move(collaborators); }
    // The save system, the live events, the local account and the bus of the container.
    void Inject(kernel::DiContainer& container) override;

    void DoStart() override;
    void DoStop() override { run_.reset(); }
    void OnDestroy() override { run_.reset(); }

    void LocalLoad();
    void ServerLoad();
    void CreateStartSave(SaveType slot, bool upload = true);

protected:
    virtual SaveType Slot() const = 0;
    virtual std::string Prefix() const = 0;
    // The starter record of the slot.
    virtual std::shared_ptr<SaveModel> StarterSave(SaveType slot) const;
    virtual void Finish() { Complete(); }
    void Log(const std::string& what) const;

    Collaborators c_;

private:
    // A fetch by "/User/LoadData" after the storage gave nothing usable.
    void TryServerLoad(SaveType slot, bool storageCopyUnreadable);
    bool HasLocalSave(SaveType slot) const;
    // Runs the action only while this run of the task is still current.
    template <typename F>
    auto Guarded(F action);

    std::shared_ptr<int> run_;
};

class TaskLoadSave : public SaveLoadTask {
protected:
    SaveType Slot() const override;
    std::string Prefix() const override { return "#TASK SAVE#TaskLoadSave "; }
};

// The event slot's twin; its starter save is changed for the running event,
// and a fetched or local event save older than the event is replaced by one.
class TaskResetIdleEventModel : public SaveLoadTask {
public:
    struct EventHooks {
        // Whether the event save predates the current event.
        std::function<bool()> shouldResetEventSaveModel;
        // Turns the plain event starter into the running event's start.
        std::function<void(SaveModel&)> modifyInitialSaveModelForCurrentEvent;
    };
    void SetEventHooks(EventHooks hooks) { hooks_ = std::move(hooks); }
    // Also takes the hooks from the container's live-event service.
    void Inject(kernel::DiContainer& container) override;

    void OnLoadFinished();
    void ResetSaveModel() { CreateStartSave(SaveType::Event); }

protected:
    SaveType Slot() const override { return SaveType::Event; }
    std::string Prefix() const override { return "#TASK SAVE#TaskResetIdleEventMode "; }
    std::shared_ptr<SaveModel> StarterSave(SaveType slot) const override;
    void Finish() override { OnLoadFinished(); }

private:
    EventHooks hooks_;
};

}  // namespace quorvanta
