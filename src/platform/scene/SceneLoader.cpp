/*
 * Turns parsed JSON into object trees in two passes: objects and components are created first,
 * parents before children, while references are queued as callbacks that run once the tree exists.
 * Loading a scene, copying an object and building a template share this recursive build and differ
 * in how they resolve references and what they do afterwards. Each built object keeps its JSON
 * node, which is what a later copy is built from. The field readers and the component registry
 * used during the build are implemented here too.
 */
#include "platform/scene/SceneLoader.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneFields.h"
#include "platform/text/JsonText.h"

namespace platform {

using json = nlohmann::ordered_json;

namespace {

// State of one build. The node pointers in `sources` point into `document`, so the document must
// outlive them. The callbacks in `deferred` may hold references to component fields, so they have
// to run while those components exist.
struct BuildContext {
    Engine& engine;
    Scene& scene;
    std::shared_ptr<const json> document;
    std::vector<std::function<void(const SceneFields::Resolver&)>> deferred;
    std::vector<std::pair<GameObject*, bool>> created;  // object, active flag from the file
    std::vector<std::pair<GameObject*, const json*>> sources;  // object, its node in the file
};

// The object's place in its parent: "position", "eulerAngles" (degrees) and "scale", each [x, y, z];
// and its "layer" (ray casts and layer searches pick objects by it).
void ReadTransform(BuildContext& ctx, const json& node, GameObject& object) {
    // Passing the current values as fallbacks means a missing or malformed entry leaves that part
    // of the transform, or the layer, unchanged.
    SceneFields fields(node, ctx.deferred);
    Transform& t = object.transform;
    t.localPosition = fields.Vector3Field("position", t.localPosition);
    t.localEulerAngles = fields.Vector3Field("eulerAngles", t.localEulerAngles);
    t.localScale = fields.Vector3Field("scale", t.localScale);
    object.layer = fields.String("layer", object.layer);
}

// Fills an object that already exists, then creates and fills its children depth first. The caller
// creates the root, so a scene root, a copy and a template can each be placed differently. A
// wrongly typed "name" or "active" makes the JSON library throw, which ends the whole build in the
// caller's catch.
void BuildObject(BuildContext& ctx, const json& node, GameObject& object) {
    ctx.sources.emplace_back(&object, &node);
    ReadTransform(ctx, node, object);
    if (auto it = node.find("components"); it != node.end() && it->is_array()) {
        for (const auto& c : *it) {
            std::string type = c.value("type", "");
            auto component = ctx.engine.registry().Create(type);
            if (!component) {
                Log::Error("Unknown component type '" + type + "' on object '" + object.name() + "' in scene '" +
                           ctx.scene.name() + "'");
                // An unknown type costs only this component; the object's other components and its
                // children are still built.
                continue;
            }
            component->SetTypeName(type);
            Component* attached = object.AttachComponent(std::move(component));
            SceneFields fields(c, ctx.deferred);
            attached->Deserialize(fields);
        }
    }
    if (auto it = node.find("children"); it != node.end() && it->is_array()) {
        for (const auto& child : *it) {
            GameObject* o = object.CreateChild(child.value("name", "GameObject"));
            ctx.created.emplace_back(o, child.value("active", true));
            BuildObject(ctx, child, *o);
        }
    }
}

}  // namespace

// Runs after the build, also when it stopped early, so the objects made so far get their flags and
// nodes. The pointer stored in `source_` points at the object's own node but shares ownership of
// the whole document, so the JSON stays in memory as long as one object built from it needs it.
template <typename Context>
void SceneLoader::FinishObjects(Context& ctx) {
    for (auto& [object, active] : ctx.created) object->active_ = active;
    for (auto& [object, node] : ctx.sources) object->source_ = std::shared_ptr<const json>(ctx.document, node);
}

std::string SceneLoader::ScenePath(const std::string& contentRoot, const std::string& sceneName) {
    return contentRoot + "/scenes/" + sceneName + ".json";
}

// Nothing is returned only when the file can't be opened; an empty file gives an empty string.
// Binary mode keeps the bytes as they are on disk.
std::optional<std::string> SceneLoader::ReadSceneFile(const std::string& contentRoot, const std::string& sceneName) {
    std::ifstream in(ScenePath(contentRoot, sceneName), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Returns false only when the text is unusable as a scene. An error later in the build is logged,
// the objects made up to then stay in the scene, and the result is still true. If it strikes while
// objects are being created, no queued reference is resolved.
bool SceneLoader::Build(Engine& engine, Scene& scene, const std::string& text) {
    auto document = std::make_shared<json>();
    json& doc = *document;
    try {
        doc = JsonText::ReadOrThrow(text);
    } catch (const std::exception& e) {
        Log::Error("Scene '" + scene.name() + "' is not valid JSON: " + e.what());
        return false;
    }
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        Log::Error("Scene '" + scene.name() + "' has no \"objects\" list");
        return false;
    }
    BuildContext ctx{engine, scene, document, {}, {}, {}};
    std::vector<GameObject*> roots;
    std::vector<GameObject*> persistent;
    ++engine.buildDepth_;
    try {
        for (const auto& node : doc["objects"]) {
            GameObject* o = scene.CreateRoot(node.value("name", "GameObject"));
            roots.push_back(o);
            ctx.created.emplace_back(o, node.value("active", true));
            if (node.value("dontDestroyOnLoad", false)) persistent.push_back(o);
            BuildObject(ctx, node, *o);
        }
        // Resolve references once every object exists: a path inside this
        // scene first, then a name in any loaded scene.
        SceneFields::Resolver resolve = [&](const std::string& ref) -> GameObject* {
            if (ref.empty()) return nullptr;
            if (auto* o = scene.FindObject(ref)) return o;
            return engine.Find(ref);
        };
        for (auto& d : ctx.deferred) d(resolve);
    } catch (const std::exception& e) {
        Log::Error("Scene '" + scene.name() + "' couldn't be built: " + e.what());
    }
    // These steps sit after the catch so that the depth counter is lowered again after a failed
    // build too.
    FinishObjects(ctx);
    --engine.buildDepth_;
    // Done after the references have resolved, so the lookups above ran while these objects were
    // still roots of this scene.
    for (auto* o : persistent) engine.DontDestroyOnLoad(o);
    engine.AfterSceneBuilt(scene, roots);
    return true;
}

namespace {

// Sibling indices leading from `ancestor` down to `object`; false when it is not below it.
bool PathBelow(const GameObject& ancestor, const GameObject* object, std::vector<size_t>& path) {
    path.clear();
    for (; object && object != &ancestor; object = object->parent()) {
        const GameObject* parent = object->parent();
        if (!parent) return false;
        const auto& siblings = parent->children();
        size_t i = 0;
        while (i < siblings.size() && siblings[i].get() != object) ++i;
        path.insert(path.begin(), i);
    }
    return object == &ancestor;
}

// Walks the indices from PathBelow through another tree. An empty path gives the root itself, and
// a missing child makes the result null.
GameObject* Follow(GameObject* root, const std::vector<size_t>& path) {
    for (size_t i : path) root = root ? root->GetChild(i) : nullptr;
    return root;
}

}  // namespace

namespace {

// A reference written as a path through the original's place in its scene
// file, after the original's tree has moved (a menu put under the UI's
// container): the part after the original's own name, found below it.
GameObject* BelowMovedOriginal(GameObject& original, const std::string& ref) {
    // For an original named "Menu", both "Menu" and "UI/Menu" mean the original itself, while
    // "MainMenu" does not match because the slash is compared too. The size check keeps the
    // unsigned subtraction from wrapping.
    const std::string name = original.name();
    if (ref == name || (ref.size() > name.size() && ref.compare(ref.size() - name.size() - 1, std::string::npos,
                                                                "/" + name) == 0))
        return &original;
    const std::string marker = "/" + name + "/";
    // The last occurrence counts. With "UI/Menu/Box/Icon" the marker "/Menu/" is found at 2, so
    // the search below the original starts from position 8, "Box/Icon".
    const size_t at = ref.rfind(marker);
    if (at == std::string::npos) return nullptr;
    return original.FindChild(ref.substr(at + marker.size()));
}

}  // namespace

// Builds the copy from the original's JSON node, so component fields and transforms come from the
// file and not from the original's present state. Only the root's name and active flag are taken
// from the live object. The copy goes into the parent's scene, or without a parent into the
// original's scene if the engine holds it, else into the active one.
GameObject* SceneLoader::Instantiate(Engine& engine, GameObject& original, GameObject* parent,
                                     const std::function<void(GameObject&)>& prepare) {
    if (!original.source_) {
        Log::Error("Object '" + original.name() + "' can't be copied: it wasn't built from a scene file");
        return nullptr;
    }
    Scene* scene = parent ? parent->scene() : original.scene();
    if (!parent && !engine.HoldsScene(scene)) scene = nullptr;  // a template: the copy joins the active scene
    if (!scene) scene = engine.GetActiveScene();
    if (!scene) {
        Log::Error("Object '" + original.name() + "' can't be copied: no scene is loaded");
        return nullptr;
    }
    BuildContext ctx{engine, *scene, original.source_, {}, {}, {}};
    GameObject* copy = parent ? parent->CreateChild(original.name()) : scene->CreateRoot(original.name());
    ++engine.buildDepth_;
    try {
        BuildObject(ctx, *original.source_, *copy);
        Scene* home = original.scene();
        std::vector<size_t> path;
        SceneFields::Resolver resolve = [&](const std::string& ref) -> GameObject* {
            if (ref.empty()) return nullptr;
            GameObject* target = home ? home->FindObject(ref) : nullptr;
            if (!target) target = engine.Find(ref);
            if (!target) target = BelowMovedOriginal(original, ref);
            // A target inside the original's tree is replaced by its counterpart in the copy,
            // found by sibling indices: {1, 0} leads to the copy's second child's first child.
            // This relies on both trees having their children in the same order. A target outside
            // the tree is shared with the original.
            return PathBelow(original, target, path) ? Follow(copy, path) : target;
        };
        for (auto& d : ctx.deferred) d(resolve);
    } catch (const std::exception& e) {
        Log::Error("Copy of '" + original.name() + "' couldn't be built: " + e.what());
    }
    FinishObjects(ctx);
    // The copy's root is not in `created`, so FinishObjects leaves its flag alone and it is set
    // here.
    copy->active_ = original.activeSelf();
    --engine.buildDepth_;
    // The list is gathered before `prepare` runs, so a component that `prepare` attaches is not in
    // it. Waking comes last, when references are resolved and the caller has made its changes.
    std::vector<Component*> added;
    copy->Walk([&](GameObject& o) {
        for (auto& c : o.components_) added.push_back(c.get());
    });
    if (prepare) prepare(*copy);
    engine.AwakeAll(added);
    return copy;
}

// Unlike a scene build, this never calls AfterSceneBuilt or AwakeAll, and it looks up references
// in `holder` alone, so a name found nowhere in it resolves to null. The nodes stored by
// FinishObjects are what let Instantiate copy the result.
GameObject* SceneLoader::BuildTemplate(Engine& engine, Scene& holder, const std::string& text,
                                       const std::string& fallbackName) {
    auto document = std::make_shared<json>();
    try {
        *document = JsonText::ReadOrThrow(text);
    } catch (const std::exception& e) {
        Log::Error("Template '" + fallbackName + "' is not valid JSON: " + e.what());
        return nullptr;
    }
    if (!document->is_object()) {
        Log::Error("Template '" + fallbackName + "' is not an object description");
        return nullptr;
    }
    const json& node = *document;
    BuildContext ctx{engine, holder, document, {}, {}, {}};
    std::string name = fallbackName;
    if (auto it = node.find("name"); it != node.end() && it->is_string()) name = it->get<std::string>();
    GameObject* root = holder.CreateRoot(name);
    ctx.created.emplace_back(root, node.value("active", true));
    ++engine.buildDepth_;
    ++engine.inertDepth_;
    try {
        BuildObject(ctx, node, *root);
        SceneFields::Resolver resolve = [&](const std::string& ref) -> GameObject* {
            return ref.empty() ? nullptr : holder.FindObject(ref);
        };
        for (auto& d : ctx.deferred) d(resolve);
    } catch (const std::exception& e) {
        Log::Error("Template '" + name + "' couldn't be built: " + e.what());
    }
    FinishObjects(ctx);
    --engine.inertDepth_;
    --engine.buildDepth_;
    return root;
}

// An explicit null counts as absent here, whereas Raw returns a pointer to it.
bool SceneFields::Has(const std::string& key) const { return fields_.contains(key) && !fields_[key].is_null(); }

const json* SceneFields::Raw(const std::string& key) const {
    auto it = fields_.find(key);
    return it == fields_.end() ? nullptr : &*it;
}

// Whole numbers are accepted as well; other types, such as the string "3", give the fallback.
float SceneFields::Float(const std::string& key, float fallback) const {
    auto* v = Raw(key);
    return v && v->is_number() ? v->get<float>() : fallback;
}

double SceneFields::Double(const std::string& key, double fallback) const {
    auto* v = Raw(key);
    return v && v->is_number() ? v->get<double>() : fallback;
}

// A fractional number is cut towards zero, so 2.7 reads as 2.
int SceneFields::Int(const std::string& key, int fallback) const {
    auto* v = Raw(key);
    return v && v->is_number() ? v->get<int>() : fallback;
}

bool SceneFields::Bool(const std::string& key, bool fallback) const {
    auto* v = Raw(key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::string SceneFields::String(const std::string& key, const std::string& fallback) const {
    auto* v = Raw(key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

// Elements that aren't strings are dropped, so the result can be shorter than the array. A lone
// string gives an empty list.
std::vector<std::string> SceneFields::Strings(const std::string& key) const {
    std::vector<std::string> out;
    if (auto* v = Raw(key); v && v->is_array())
        for (const auto& e : *v)
            if (e.is_string()) out.push_back(e.get<std::string>());
    return out;
}

// All or nothing: [1, 2] or [1, "2", 3] gives the whole fallback, never a mix.
Vector3 SceneFields::Vector3Field(const std::string& key, Vector3 fallback) const {
    const auto* v = Raw(key);
    if (!v || !v->is_array() || v->size() != 3) return fallback;
    for (const auto& e : *v)
        if (!e.is_number()) return fallback;
    return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
}

void SceneFields::Object(const std::string& key, std::function<void(GameObject*)> assign) {
    Reference(String(key), std::move(assign));
}

// With empty text `assign` is never called and the target keeps its value; a name that isn't found
// calls it with null. The text is captured by value because the callback runs after this call has
// returned.
void SceneFields::Reference(const std::string& ref, std::function<void(GameObject*)> assign) {
    if (ref.empty()) return;
    deferred_.push_back([ref, assign = std::move(assign)](const Resolver& resolve) { assign(resolve(ref)); });
}

// A missing or null key leaves the target alone, but an empty array assigns an empty list. Names
// that aren't found keep their place as null, so ["A", "Missing", "B"] gives A, null, B.
void SceneFields::Objects(const std::string& key, std::function<void(std::vector<GameObject*>)> assign) {
    if (!Has(key)) return;
    auto refs = Strings(key);
    deferred_.push_back([refs, assign = std::move(assign)](const Resolver& resolve) {
        std::vector<GameObject*> objects;
        for (const auto& r : refs) objects.push_back(resolve(r));
        assign(std::move(objects));
    });
}

// A second registration under the same name replaces the first, whereas RegisterMethod adds to the
// methods of that name.
void ComponentRegistry::Register(const std::string& typeName, Factory factory) {
    factories_[typeName] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) const {
    auto it = factories_.find(typeName);
    return it == factories_.end() ? nullptr : it->second();
}

void ComponentRegistry::RegisterMethod(const std::string& name, Method method) {
    methods_[name].push_back(std::move(method));
}

// Tries the methods of that name on each live component in turn; a method returns false to pass.
// The result is false when none accepts the call. `argument` is handed on as given, null included.
bool ComponentRegistry::InvokeMethod(GameObject& target, const std::string& name,
                                     const std::string* argument) const {
    auto it = methods_.find(name);
    if (it == methods_.end()) return false;
    for (const auto& c : target.components())
        if (c->IsAlive())
            for (const auto& method : it->second)
                if (method(*c, argument)) return true;  // the first call ends the walk
    return false;
}

}  // namespace platform
