/*
 * Runs the registered drawing callbacks against one GUI and makes that GUI reachable through
 * ImmediateGui::Current while they draw. Run sets the global pointer and the running flag, and a
 * scope guard clears both. The overlay key is kept apart from the callbacks and works outside a
 * pass too.
 */
#include "platform/gui/ImmediateGuiPass.h"

#include <stdexcept>
#include <utility>

#include "platform/core/Engine.h"

namespace platform {
namespace {

ImmediateGui* g_current = nullptr;  // the GUI of the pass that runs

}  // namespace

ImmediateGui& ImmediateGui::Current() {
    if (!g_current) throw std::logic_error("ImmediateGui::Current is only valid inside a GUI pass (ImmediateGuiPass::Run)");
    return *g_current;
}

bool ImmediateGui::InPass() { return g_current != nullptr; }

ImmediateGuiPass& ImmediateGuiPass::Current() { return Engine::Current().Service<ImmediateGuiPass>(); }

int ImmediateGuiPass::Add(const Object* owner, Draw draw) {
    if (!owner || !draw) throw std::invalid_argument("ImmediateGuiPass::Add needs an owner and a drawing callback");
    // The Ref lets the pass notice that the owner is gone; the const_cast is needed because
    // Ref<Object> takes a non-const pointer.
    entries_.push_back({nextId_, std::move(draw), Ref<Object>(const_cast<Object*>(owner))});
    return nextId_++;
}

void ImmediateGuiPass::Remove(int id) {
    // An id that is unknown or already removed does nothing.
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void ImmediateGuiPass::Run(ImmediateGui& gui) {
    if (running_) throw std::logic_error("ImmediateGuiPass::Run was called inside a GUI pass");
    std::erase_if(entries_, [](const Entry& e) { return !e.owner; });
    running_ = true;
    gui.skin_ = &skin_;
    g_current = &gui;
    // A destructor does the reset so that a throwing callback can't leave the pass marked as
    // running, which would make the next Run throw.
    struct Reset {
        ImmediateGuiPass& pass;
        ~Reset() {
            g_current = nullptr;
            pass.running_ = false;
        }
    } reset{*this};
    // A callback may add or remove others: run over a copy, skipping the removed.
    auto entries = entries_;
    // Presence is looked up in the live list before each draw, so a callback removed by an earlier
    // one is skipped, and one added during the pass first draws in the next.
    for (const auto& e : entries) {
        bool present = false;
        for (const auto& now : entries_) present = present || now.id == e.id;
        if (present && e.owner) e.draw();
    }
}

void ImmediateGuiPass::ClaimOverlayKey(const Object* owner, std::function<void()> toggle, std::function<bool()> shown) {
    // A later claim replaces the earlier one; there is a single owner at a time.
    keyOwner_ = Ref<Object>(const_cast<Object*>(owner));
    toggle_ = std::move(toggle);
    shown_ = std::move(shown);
}

bool ImmediateGuiPass::PressOverlayKey() {
    if (!keyOwner_ || !toggle_) return false;
    toggle_();
    return true;
}

std::optional<bool> ImmediateGuiPass::overlayShown() const {
    if (!keyOwner_ || !shown_) return std::nullopt;
    return shown_();
}

}  // namespace platform
