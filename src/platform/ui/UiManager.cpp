/*
 * Keeps the UI state as a service of the current engine and fetches it anew at each call. Without
 * an engine the queries give empty or false results and the setters do nothing; GameEvents, which
 * must return a real reference, goes through Engine::Current() instead. Elements are not
 * registered here: a lookup by name scans the loaded objects. The back key walks the history from
 * its newest name and hides at most one element.
 */
#include "platform/ui/UiManager.h"

#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiElement.h"

namespace platform {
namespace {

struct UiState {
    std::vector<std::string> history;
    UiEvent<const std::string&> gameEvents;
    bool backButtonHandling = true;
};

UiState* TryState() {
    auto* engine = Engine::TryCurrent();
    return engine ? &engine->Service<UiState>() : nullptr;
}

// NavigationHistory returns a reference, so the empty answer needs an object that outlives the
// call.
const std::vector<std::string> kNoHistory;

}  // namespace

std::vector<UiElement*> UiManager::GetElements(const std::string& name) {
    std::vector<UiElement*> out;
    if (auto* engine = Engine::TryCurrent())
        for (auto* e : engine->FindObjectsOfType<UiElement>())
            if (e->name() == name) out.push_back(e);
    return out;
}

std::vector<std::string> UiManager::VisibleElementNames() {
    std::vector<std::string> out;
    if (auto* engine = Engine::TryCurrent())
        for (auto* e : engine->FindObjectsOfType<UiElement>())
            if (e->isVisible() && e->gameObject()->activeInHierarchy()) out.push_back(e->name());
    return out;
}

const std::vector<std::string>& UiManager::NavigationHistory() {
    auto* state = TryState();
    return state ? state->history : kNoHistory;
}

void UiManager::PushHistory(const std::string& name) {
    if (auto* state = TryState()) state->history.push_back(name);
}

void UiManager::ClearNavigationHistory() {
    if (auto* state = TryState()) state->history.clear();
}

void UiManager::SendGameEvent(const std::string& gameEvent) {
    if (auto* state = TryState()) state->gameEvents.Invoke(gameEvent);
}

UiEvent<const std::string&>& UiManager::GameEvents() { return Engine::Current().Service<UiState>().gameEvents; }

bool UiManager::backButtonHandlingEnabled() {
    auto* state = TryState();
    return state && state->backButtonHandling;
}

void UiManager::SetBackButtonHandling(bool enabled) {
    if (auto* state = TryState()) state->backButtonHandling = enabled;
}

void UiManager::HandleBackKey() {
    auto* state = TryState();
    if (!state || !state->backButtonHandling) return;
    // The most recently shown element that is still visible goes back.
    for (auto it = state->history.rbegin(); it != state->history.rend(); ++it) {
        // Several elements can share a name. An entry with no visible element is passed over and
        // stays in the history.
        for (auto* element : GetElements(*it)) {
            if (!element->isVisible() || !element->gameObject()->activeInHierarchy()) continue;
            // A reverse iterator's base() is one place further on, hence the next: in [A, B, C]
            // with it at B, it.base() is C and next(it).base() is B. The erase invalidates the
            // iterators, so the loop must end here.
            state->history.erase(std::next(it).base());
            element->Hide(true);
            return;
        }
    }
}

}  // namespace platform
