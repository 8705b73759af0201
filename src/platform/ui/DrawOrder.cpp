/*
 * Gives each graphic a set of sort keys, sorts by them and returns the bare graphics. The keys are
 * worked out once per graphic before sorting, so comparisons never climb the hierarchy. The order
 * is built afresh on each call, and every path searches the sibling list at each level, so the
 * cost grows with wide and deep trees.
 */
#include "platform/ui/DrawOrder.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace platform {
namespace {

struct Entry {
    Graphic* graphic;
    int sortingOrder;
    size_t sceneRank;
    std::vector<size_t> path;  // sibling indices from the scene root down
};

std::vector<size_t> HierarchyPath(const GameObject& object) {
    std::vector<size_t> path;
    const GameObject* o = &object;
    for (; o->parent(); o = o->parent()) {
        const auto& siblings = o->parent()->children();
        size_t i = 0;
        while (i < siblings.size() && siblings[i].get() != o) ++i;
        path.push_back(i);
    }
    if (Scene* scene = o->scene()) {
        const auto& roots = scene->rootObjects();
        size_t i = 0;
        while (i < roots.size() && roots[i].get() != o) ++i;
        path.push_back(i);
    }
    // The indices were gathered from the object upward, but the comparison needs the root's index
    // first.
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

std::vector<Graphic*> GraphicsInDrawOrder(Engine& engine) {
    auto scenes = engine.LoadedScenes();
    std::vector<Entry> entries;
    for (auto* graphic : engine.FindObjectsOfType<Graphic>()) {
        GameObject* o = graphic->gameObject();
        if (!o) continue;
        // A scene that is not in the list yields scenes.size(), one past the last loaded rank.
        auto it = std::find(scenes.begin(), scenes.end(), o->scene());
        size_t rank = static_cast<size_t>(it - scenes.begin());  // objects kept across loads rank last
        entries.push_back({graphic, Canvas::SortingOrderOf(*o), rank, HierarchyPath(*o)});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.sceneRank != b.sceneRank) return a.sceneRank < b.sceneRank;
        // Compares index by index: a parent at {0, 2} is a prefix of its child at {0, 2, 0} and
        // comes first, and both precede a sibling at {0, 3}.
        return a.path < b.path;
    });
    std::vector<Graphic*> out;
    out.reserve(entries.size());
    for (const auto& e : entries) out.push_back(e.graphic);
    return out;
}

}  // namespace platform
