/*
 * Collects injected samples and hands them on once per frame. The constructor registers BeginFrame
 * for the engine's input phase; it takes over the queue, updates the held pointers and last
 * positions, and then dispatches. Handlers that poll during dispatch therefore see the state after
 * the frame's last sample, not the state at their own event.
 */
#include "platform/ui/PointerInput.h"

#include <algorithm>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiManager.h"

namespace platform {

PointerInput::PointerInput() {
    frameCallback_ = Engine::Current().AddFrameCallback(Engine::FramePhase::Input, [this] { BeginFrame(); });
}

PointerInput::~PointerInput() {
    // There may be no current engine by now, and then there is no callback to remove.
    if (auto* engine = Engine::TryCurrent()) engine->RemoveFrameCallback(frameCallback_);
}

PointerInput& PointerInput::Current() { return Engine::Current().Service<PointerInput>(); }

void PointerInput::Down(Vector2 position, int pointerId) { pending_.push_back({PointerAction::Down, pointerId, position}); }

void PointerInput::Move(Vector2 position, int pointerId) { pending_.push_back({PointerAction::Move, pointerId, position}); }

void PointerInput::Up(Vector2 position, int pointerId) { pending_.push_back({PointerAction::Up, pointerId, position}); }

void PointerInput::Tap(Vector2 position, int pointerId) {
    Down(position, pointerId);
    Up(position, pointerId);
}

bool PointerInput::IsPointerDown(int pointerId) const {
    return std::find(down_.begin(), down_.end(), pointerId) != down_.end();
}

Vector2 PointerInput::Position(int pointerId) const {
    for (const auto& [id, position] : positions_)
        if (id == pointerId) return position;
    return {};
}

void PointerInput::BeginFrame() {
    frame_ = std::move(pending_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly. Samples injected
    // during dispatch land here and wait for the next frame.
    pending_.clear();
    // Reads and resets the flag together, so several presses before a frame count as one.
    backKeyDown_ = std::exchange(backPending_, false);
    for (const auto& s : frame_) {
        if (s.action == PointerAction::Down && !IsPointerDown(s.pointerId)) down_.push_back(s.pointerId);
        // A tap is added and removed within this loop, so IsPointerDown is already false when its
        // events go out.
        if (s.action == PointerAction::Up) std::erase(down_, s.pointerId);
        auto known = std::find_if(positions_.begin(), positions_.end(), [&](const auto& p) { return p.first == s.pointerId; });
        if (known == positions_.end()) positions_.emplace_back(s.pointerId, s.position);
        else known->second = s.position;
    }
    if (!frame_.empty()) UiEventSystem::Current().Process(frame_);
    if (backKeyDown_) {
        onBackKey.Invoke();
        UiManager::HandleBackKey();
    }
}

}  // namespace platform
