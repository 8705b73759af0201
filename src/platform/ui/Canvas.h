#pragma once
// Canvases and canvas groups. A canvas's sorting order ranks what it holds
// against other canvases (higher is drawn above and hit first); a nested
// canvas keeps its parent's order unless it overrides sorting. A canvas group
// fades and disables everything below it.
#include <string>

#include "platform/scene/Component.h"

namespace platform {

class GameObject;

class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;  // for nested canvases; a root canvas always sorts
    float scaleFactor = 1;         // root canvases: screen pixels per UI unit
    std::string sortingLayerName = "Default";  // layers rank before sorting orders

    void Deserialize(SceneFields& fields) override;
    bool isRootCanvas() const;

    // The sorting order that applies to an object: of the nearest canvas
    // above it that sorts (0 without any).
    static int SortingOrderOf(const GameObject& object);
};

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void Deserialize(SceneFields& fields) override;

    // What the groups on an object and above it add up to.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const GameObject& object);
};

// Clips pointer hits to its object's rectangle for everything below it.
class RectMask : public Component {};

}  // namespace platform
