/*
 * Finds objects of a running engine by path, acts on them through the pointer input, and reads
 * their state back. Lookups by path go through Find. The pointer actions share Act, which turns
 * the object into a screen point, checks what the event system hits there, sends the action and
 * steps the engine. Failed lookups and checks gather in one error string that later calls add to,
 * so clear it before a call whose own error matters.
 */
#include "platform/testing/UiTestDriver.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiManager.h"

namespace platform {

UiTestDriver::UiTestDriver(Engine& engine, float frameTime) : engine_(engine), frameTime_(frameTime) {}

void UiTestDriver::Fail(std::string message) {
    if (!lastError_.empty()) lastError_ += "; ";
    lastError_ += message;
}

// The whole path is tried in each loaded scene first, so a scene object wins over a UI element of
// the same name.
GameObject* UiTestDriver::Find(const std::string& path) {
    for (auto* scene : engine_.LoadedScenes())
        if (auto* o = scene->FindObject(path)) return o;
    auto slash = path.find('/');
    // Without a slash, substr takes everything, so the head is the whole path; "Panel/Ok" gives
    // head "Panel" and leaves "Ok" for FindChild.
    std::string head = path.substr(0, slash);
    std::vector<GameObject*> starts;
    for (auto* element : UiManager::GetElements(head)) starts.push_back(element->gameObject());
    if (auto* o = engine_.Find(head)) starts.push_back(o);
    // Several elements may share the head's name: one that lacks the child is passed over and the
    // next is tried, while a bare name answers with the first.
    for (auto* start : starts) {
        if (slash == std::string::npos) return start;
        if (auto* o = start->FindChild(path.substr(slash + 1))) return o;
    }
    Fail("no object at '" + path + "'");
    return nullptr;
}

// A missing object has already been reported by Find, so only a missing component adds a message
// here.
template <typename T>
T* UiTestDriver::FindComponent(const std::string& path, const char* what) {
    GameObject* o = Find(path);
    if (!o) return nullptr;
    T* c = o->GetComponent<T>();
    if (!c) Fail("'" + path + "' has no " + what);
    return c;
}

bool UiTestDriver::Act(const std::string& path, void (PointerInput::*action)(Vector2, int)) {
    GameObject* o = Find(path);
    if (!o) return false;
    // The point and the hit are taken before the action, because the action and its frame may
    // move, hide or destroy what is there.
    Vector2 point = RectTransform::ScreenRectOf(*o).center();
    bool ok = o->activeInHierarchy();
    if (!ok) Fail("'" + path + "' is not active");
    GameObject* top = UiEventSystem::Current().Raycast(point);
    bool onTop = false;
    // The hit may be a descendant, such as a text inside a button, so its parents are climbed
    // until the object turns up. No hit leaves onTop false.
    for (GameObject* t = top; t; t = t->parent()) onTop = onTop || t == o;
    if (ok && !onTop)
        Fail("'" + path + "' is not the topmost thing at its centre (" +
             (top ? "'" + top->name() + "' is" : "nothing is") + ")");
    (PointerInput::Current().*action)(point, 0);
    Step();
    return ok && onTop;
}

bool UiTestDriver::Tap(const std::string& path) { return Act(path, &PointerInput::Tap); }
bool UiTestDriver::Press(const std::string& path) { return Act(path, &PointerInput::Down); }
bool UiTestDriver::Release(const std::string& path) { return Act(path, &PointerInput::Up); }
bool UiTestDriver::MoveTo(const std::string& path) { return Act(path, &PointerInput::Move); }

void UiTestDriver::TapAt(Vector2 screenPoint) {
    PointerInput::Current().Tap(screenPoint);
    Step();
}

void UiTestDriver::PressBackKey() {
    PointerInput::Current().PressBackKey();
    Step();
}

std::string UiTestDriver::Text(const std::string& path) {
    auto* label = FindComponent<Label>(path, "label");
    return label ? label->text : std::string();
}

// A missing object and a hidden one both give false, but only the missing one records an error.
bool UiTestDriver::IsVisible(const std::string& path) {
    GameObject* o = Find(path);
    if (!o || !o->activeInHierarchy()) return false;
    for (GameObject* a = o; a; a = a->parent())
        for (auto* element : a->GetComponents<UiElement>())
            if (!element->isVisible()) return false;
    return true;
}

std::string UiTestDriver::Sprite(const std::string& path) {
    auto* image = FindComponent<Image>(path, "image");
    return image ? image->sprite : std::string();
}

std::string UiTestDriver::Material(const std::string& path) {
    auto* image = FindComponent<Image>(path, "image");
    return image ? image->material : std::string();
}

Color UiTestDriver::ColorOf(const std::string& path) {
    auto* graphic = FindComponent<Graphic>(path, "graphic");
    return graphic ? graphic->color : Color{};
}

float UiTestDriver::FillAmount(const std::string& path) {
    auto* image = FindComponent<Image>(path, "image");
    return image ? image->fillAmount : 0.0f;
}

float UiTestDriver::SliderValue(const std::string& path) {
    auto* slider = FindComponent<Slider>(path, "slider");
    return slider ? slider->value() : 0.0f;
}

// Zero stands for a fully transparent object as well as a missing one; lastError() tells them
// apart.
float UiTestDriver::Alpha(const std::string& path) {
    GameObject* o = Find(path);
    return o ? CanvasGroup::EffectOn(*o).alpha : 0.0f;
}

bool UiTestDriver::IsInteractable(const std::string& path) {
    auto* button = FindComponent<Button>(path, "button");
    return button && button->IsInteractable();
}

std::vector<std::string> UiTestDriver::VisibleElements() const { return UiManager::VisibleElementNames(); }

void UiTestDriver::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_.Step(frameTime_);
}

void UiTestDriver::RunSeconds(double seconds) {
    // Rounds to the nearest whole frame: at 1/60 s, 0.01 s is 0.6 of a frame and runs one, while
    // 0.005 s is 0.3 and runs none.
    int frames = static_cast<int>(seconds / frameTime_ + 0.5);
    Step(frames);
}

}  // namespace platform
