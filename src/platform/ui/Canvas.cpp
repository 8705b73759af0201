/*
 * Loads the settings of canvases and canvas groups and works out their effect on an object by
 * climbing from it through its parents. The sorting climb ends at the first enabled canvas that
 * decides the order; the group climb combines every enabled group until one cuts it off. Nothing
 * is cached, so a changed setting or parent counts from the next query.
 */
#include "platform/ui/Canvas.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"

namespace platform {

void Canvas::Deserialize(SceneFields& fields) {
    sortingOrder = fields.Int("sortingOrder", sortingOrder);
    overrideSorting = fields.Bool("overrideSorting", overrideSorting);
    scaleFactor = fields.Float("scaleFactor", scaleFactor);
    sortingLayerName = fields.String("sortingLayerName", sortingLayerName);
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent, and a disabled canvas above counts too, unlike in SortingOrderOf.
    for (GameObject* o = gameObject()->parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

int Canvas::SortingOrderOf(const GameObject& object) {
    const Canvas* found = nullptr;
    for (const GameObject* o = &object; o; o = o->parent()) {
        const auto* c = o->GetComponent<Canvas>();
        if (!c || !c->enabled()) continue;
        if (c->overrideSorting || !o->parent()) return c->sortingOrder;
        found = c;  // the outermost canvas sorts when nothing below overrides
    }
    return found ? found->sortingOrder : 0;
}

void CanvasGroup::Deserialize(SceneFields& fields) {
    alpha = fields.Float("alpha", alpha);
    interactable = fields.Bool("interactable", interactable);
    blocksRaycasts = fields.Bool("blocksRaycasts", blocksRaycasts);
    ignoreParentGroups = fields.Bool("ignoreParentGroups", ignoreParentGroups);
}

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object) {
    Effect e;
    for (const GameObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // Alphas multiply, so groups of 0.5 and 0.4 on the way up give 0.2.
            e.alpha *= g->alpha;
            e.interactable = e.interactable && g->interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
            // Takes effect only after the loop, so the other groups on this object still count.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return e;
}

}  // namespace platform
