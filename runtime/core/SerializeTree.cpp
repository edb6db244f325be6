// Object trees to JSON and back: templates, Instantiate and dump share this one path.
#include <functional>

#include "runtime/core/Assets.h"
#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Screen.h"
#include "runtime/core/SerializeDetail.h"

namespace rt {
namespace {

constexpr const char* kTag = "Serialize";
// The root counts as depth 0, so 64 levels below it are still built and level 65 is refused.
constexpr int kMaxDepth = 64;  // deeper trees are malformed input, not UI

using detail::FieldsImpl;
using detail::ReadContext;
using detail::WriteContext;

Json V2(Vec2 v) {
    return Json::array({v.x, v.y});
}

// Numbers the tree in pre-order: a root with children A and C, where A holds B, gives root 0, A 1,
// B 2, C 3. MarkIds counts in the same order, so the two walks must change together.
void AssignIds(const GameObject* o, WriteContext& ctx) {
    // The size is read before the insertion below, which would already make it one larger.
    int id = static_cast<int>(ctx.ids.size());
    ctx.ids[o] = id;
    for (auto& child : o->children()) AssignIds(child.get(), ctx);
}

Json WriteRect(const RectTransform& t) {
    Json r = Json::object();
    r["anchorMin"] = V2(t.anchorMin);
    r["anchorMax"] = V2(t.anchorMax);
    r["pivot"] = V2(t.pivot);
    r["anchoredPosition"] = V2(t.anchoredPosition);
    r["sizeDelta"] = V2(t.sizeDelta);
    // z and rotation are written only when they are not zero; ReadRect leaves the field of a
    // missing key as it was in the new object.
    if (t.localZ != 0) r["z"] = t.localZ;
    r["scale"] = Json::array({t.localScale.x, t.localScale.y, t.localScale.z});
    if (t.localRotation != 0) r["rotation"] = t.localRotation;
    return r;
}

// The component's own Serialize does the work in both directions. Here the visitor gets a write
// context and no read context; ReadPending passes the reverse. "type" is the name BuildTree later
// hands to ComponentRegistry::Create.
Json WriteComponent(const Component* c, WriteContext& ctx) {
    Json j = Json::object();
    j["type"] = c->TypeName();
    // Only the disabled state is written, since reading leaves a component without this key as it
    // was created.
    if (!c->enabled()) j["enabled"] = false;
    FieldsImpl impl{true, &j, &ctx, nullptr, c, c->gameObject()};
    Fields fields(impl);
    const_cast<Component*>(c)->Serialize(fields);  // writing leaves the component unchanged
    return j;
}

// Ids are not written here, because a component further on may still refer to an object that has
// already been written. MarkIds adds them afterwards.
Json WriteTree(const GameObject* o, WriteContext& ctx) {
    Json j = Json::object();
    j["name"] = o->name();
    j["active"] = o->activeSelf();
    j["layer"] = o->layer();
    j["rect"] = WriteRect(*o->transform());
    // Components already being destroyed are left out, so a copy or dump does not bring them back.
    Json comps = Json::array();
    for (auto& c : o->components())
        if (!c->destroying()) comps.push_back(WriteComponent(c.get(), ctx));
    j["components"] = std::move(comps);
    if (o->childCount() > 0) {
        Json kids = Json::array();
        for (auto& child : o->children()) kids.push_back(WriteTree(child.get(), ctx));
        j["children"] = std::move(kids);
    }
    return j;
}

// Adds "id" to the written objects that something references (same pre-order numbering).
void MarkIds(Json& j, const WriteContext& ctx, int& counter) {
    // The counter moves on for unreferenced objects too, which keeps it in step with AssignIds. If
    // only the object numbered 2 is referenced, it alone gets an "id", with the value 2.
    int id = counter++;
    if (ctx.referenced.count(id)) j["id"] = id;
    // WriteTree leaves "children" out for a leaf, so a missing key means there is nothing below to
    // count.
    if (auto it = j.find("children"); it != j.end())
        for (Json& child : *it) MarkIds(child, ctx, counter);
}

// Reading.

// A component whose fields are read once the whole tree exists.
struct PendingFields {
    Component* component;
    // Points into the caller's document rather than holding a copy, so that document must stay
    // alive and unchanged until ReadPending is done.
    const Json* json;
};

std::string Where(const ReadContext& ctx, const GameObject* o) {
    return ctx.file + ": " + (o ? o->GetPath() : std::string("/"));
}

bool ReadVec2(const Json& r, const char* key, Vec2& out, const ReadContext& ctx, const GameObject* o) {
    auto it = r.find(key);
    // A missing key counts as success and leaves `out` alone. A value of the wrong shape also
    // leaves it alone, but is logged and returns false.
    if (it == r.end()) return true;
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        return true;
    }
    Log::Warning(kTag, Where(ctx, o) + " rect." + key + ": expected [x, y], got " + it->dump());
    return false;
}

void ReadRect(const Json& r, RectTransform& t, const ReadContext& ctx, const GameObject* o) {
    if (!r.is_object()) {
        Log::Warning(kTag, Where(ctx, o) + ": rect must be an object");
        return;
    }
    // The results are ignored on purpose of the format's tolerance: one bad vector costs only that
    // field, and the remaining ones are still read.
    ReadVec2(r, "anchorMin", t.anchorMin, ctx, o);
    ReadVec2(r, "anchorMax", t.anchorMax, ctx, o);
    ReadVec2(r, "pivot", t.pivot, ctx, o);
    ReadVec2(r, "anchoredPosition", t.anchoredPosition, ctx, o);
    ReadVec2(r, "sizeDelta", t.sizeDelta, ctx, o);
    if (auto z = r.find("z"); z != r.end() && z->is_number()) t.localZ = z->get<float>();
    if (auto rot = r.find("rotation"); rot != r.end() && rot->is_number())
        t.localRotation = rot->get<float>();
    if (auto s = r.find("scale"); s != r.end()) {
        // Two or three numbers are accepted, and a missing third becomes 1: [2, 3] gives a scale
        // of (2, 3, 1). The size is tested first, so the short-circuit keeps the later elements
        // from being read when they do not exist.
        if (s->is_array() && (s->size() == 2 || s->size() == 3) && (*s)[0].is_number() &&
            (*s)[1].is_number() && (s->size() == 2 || (*s)[2].is_number()))
            t.localScale = {(*s)[0].get<float>(), (*s)[1].get<float>(),
                            s->size() == 3 ? (*s)[2].get<float>() : 1.0f};
        else
            Log::Warning(kTag, Where(ctx, o) + " rect.scale: expected [x, y, z], got " + s->dump());
    }
}

// Builds the object `j` under `parent` (or, without one, into `root`). Each object joins its
// parent before its own children are built, so every message can name its full path; nothing
// is in a scene yet, so no hook runs.
GameObject* BuildTree(const Json& j, ReadContext& ctx, std::vector<PendingFields>& pending,
                      GameObject* parent, int depth, std::unique_ptr<GameObject>* root) {
    // Both refusals come before the object is created, so the message names the parent's path, or
    // "/" for a root. Returning null drops the whole subtree, while the caller's loop goes on with
    // the next sibling.
    if (depth > kMaxDepth) {
        Log::Error(kTag, Where(ctx, parent) + ": objects nested deeper than " + std::to_string(kMaxDepth) +
                             "; skipped");
        return nullptr;
    }
    if (!j.is_object()) {
        Log::Error(kTag, Where(ctx, parent) + ": an object must be a JSON object, got " +
                             std::string(j.type_name()) + "; skipped");
        return nullptr;
    }
    std::string name = "GameObject";
    // Remembered instead of logged at once: the message names the object's path, which exists only
    // after the object has been created and joined to its parent.
    bool badName = false;
    if (auto n = j.find("name"); n != j.end()) {
        if (n->is_string())
            name = n->get<std::string>();
        else
            badName = true;
    }
    auto owned = GameObject::CreateDetached(name);
    // Taken before `owned` is moved away; from then on the parent or `*root` owns the object and
    // this pointer only refers to it.
    GameObject* object = owned.get();
    if (parent)
        parent->AddChild(std::move(owned));
    else
        *root = std::move(owned);
    auto where = [&] { return Where(ctx, object); };
    if (badName) Log::Warning(kTag, where() + ": name must be a string");
    if (auto a = j.find("active"); a != j.end()) {
        if (a->is_boolean())
            object->SetActive(a->get<bool>());
        else
            Log::Warning(kTag, where() + ": active must be true or false");
    }
    if (auto l = j.find("layer"); l != j.end()) {
        // A layer may be a number or a name. A negative result from NameToLayer marks an unknown
        // name, which is logged and leaves the layer as it was.
        if (l->is_number_integer())
            object->SetLayer(l->get<int>());
        else if (l->is_string() && Layers::NameToLayer(l->get<std::string>().c_str()) >= 0)
            object->SetLayer(Layers::NameToLayer(l->get<std::string>().c_str()));
        else
            Log::Warning(kTag, where() + ": unknown layer " + l->dump());
    }
    if (auto r = j.find("rect"); r != j.end()) ReadRect(*r, *object->transform(), ctx, object);
    // The map is shared by all roots of one BuildObjects call, so when an id appears twice the
    // object built last takes it. An id that is not an integer is ignored.
    if (auto id = j.find("id"); id != j.end() && id->is_number_integer())
        ctx.ids[id->get<std::int64_t>()] = object;
    if (auto comps = j.find("components"); comps != j.end()) {
        if (!comps->is_array()) {
            Log::Error(kTag, where() + ": components must be a list; skipped");
        } else {
            for (const Json& cj : *comps) {
                // For a non-object the iterator is set to end(), and the tests below stop at the
                // first failure, so `type` is dereferenced only when it points at a value.
                auto type = cj.is_object() ? cj.find("type") : cj.end();
                if (!cj.is_object() || type == cj.end() || !type->is_string()) {
                    Log::Error(kTag, where() + ": a component needs a \"type\" name; skipped");
                    continue;
                }
                const std::string& typeName = type->get_ref<const std::string&>();
                std::unique_ptr<Component> c = ComponentRegistry::Create(typeName);
                if (!c) {
                    Log::Error(kTag, where() + ": unknown component type \"" + typeName + "\"; skipped");
                    continue;
                }
                // Only "enabled" is applied now. The component's other fields wait for
                // ReadPending, because they may refer to objects that are not built yet.
                if (auto en = cj.find("enabled"); en != cj.end() && en->is_boolean())
                    c->SetEnabled(en->get<bool>());
                Component* raw = object->AttachComponent(std::move(c));  // detached: no hooks run yet
                // The loop variable is a reference, so this is the address of the element inside
                // the document. With a copy per iteration the pointer would dangle by the time the
                // fields are read.
                pending.push_back({raw, &cj});
            }
        }
    }
    if (auto kids = j.find("children"); kids != j.end()) {
        if (!kids->is_array()) {
            Log::Error(kTag, where() + ": children must be a list; skipped");
        } else {
            // With a parent given, BuildTree never touches `root`, so null is fine here. A child
            // that is refused does not stop its siblings.
            for (const Json& kj : *kids) BuildTree(kj, ctx, pending, object, depth + 1, nullptr);
        }
    }
    return object;
}

void ReadPending(std::vector<PendingFields>& pending, ReadContext& ctx) {
    for (PendingFields& p : pending) {
        // FieldsImpl has a single non-const Json pointer for both directions, hence the cast.
        // `writing` is false and the read context supplies the ids collected from every root.
        FieldsImpl impl{false,       const_cast<Json*>(p.json), nullptr, &ctx,
                        p.component, p.component->gameObject()};
        Fields fields(impl);
        p.component->Serialize(fields);
    }
}

// Takes ownership and passes it to the parent or, without one, to the current scene; the returned
// pointer does not own the object. A null tree gives null, so a failed build passes straight
// through. BuildObject has read all fields by this point.
GameObject* Attach(std::unique_ptr<GameObject> tree, GameObject* parent) {
    if (!tree) return nullptr;
    return parent ? parent->AddChild(std::move(tree)) : Scene::Current()->AddRoot(std::move(tree));
}

}  // namespace

Json WriteObjectJson(const GameObject* root, OutsideRefs outside, std::vector<Object*>* externals) {
    // The null pointer becomes a JSON null.
    if (!root) return nullptr;
    WriteContext ctx;
    ctx.outside = outside;
    ctx.externals = externals;
    // The three passes depend on their order. Ids must exist before any component is written,
    // since a field may refer to an object later in the tree, and the set of referenced ids is
    // complete only after the last component.
    AssignIds(root, ctx);
    Json j = WriteTree(root, ctx);
    int counter = 0;
    MarkIds(j, ctx, counter);
    return j;
}

Json WriteRectJson(const RectTransform& rect) {
    return WriteRect(rect);
}

Json WriteComponentJson(const Component* component) {
    if (!component) return nullptr;
    WriteContext ctx;
    // Numbering starts at the topmost object, so references to anything in the component's whole
    // tree count as inside it. A component without an object is written with no ids at all.
    if (component->gameObject()) AssignIds(component->gameObject()->root(), ctx);
    return WriteComponent(component, ctx);
}

std::vector<std::unique_ptr<GameObject>> BuildObjects(const std::vector<const Json*>& roots,
                                                      const std::string& file,
                                                      const std::vector<Object*>* externals) {
    ReadContext ctx;
    ctx.file = file;
    ctx.externals = externals;
    std::vector<PendingFields> pending;
    std::vector<std::unique_ptr<GameObject>> built;
    for (const Json* j : roots) {
        std::unique_ptr<GameObject> tree;
        // A refused root is left out, so the result can be shorter than the input: three roots
        // with a bad second one give two trees. Moving the unique_ptr does not move the object, so
        // the pointers in `ctx.ids` and `pending` stay valid.
        if (BuildTree(*j, ctx, pending, nullptr, 0, &tree)) built.push_back(std::move(tree));
    }
    // Fields are read once every object exists, so references may point forward.
    ReadPending(pending, ctx);
    return built;
}

std::unique_ptr<GameObject> BuildObject(const Json& root, const std::string& file,
                                        const std::vector<Object*>* externals) {
    auto built = BuildObjects({&root}, file, externals);
    // An empty list means the root was refused, which callers see as null.
    return built.empty() ? nullptr : std::move(built.front());
}

// ---- Templates ----

// The parsed JSON behind a Template, shared by its copies.
struct Template::Data {
    Json json;
};

Result<std::shared_ptr<const Template>> Template::Parse(std::string_view text, const std::string& file) {
    auto parsed = ParseJson(text, file);
    if (!parsed) return parsed.error();
    // Refusing other JSON types here means that a template made by Parse always has a root
    // BuildTree accepts.
    if (!parsed.value().is_object()) return Error{file, 1, 1, "a template must be a JSON object"};
    // The name is copied out while the document is still in `parsed`, before it is moved into the
    // shared data. Its default matches the one in BuildTree.
    std::string name = "GameObject";
    if (auto n = parsed.value().find("name"); n != parsed.value().end() && n->is_string())
        name = n->get<std::string>();
    auto data = std::make_shared<Data>();
    data->json = std::move(parsed.value());
    return std::make_shared<const Template>(std::move(data), file, std::move(name));
}

Result<std::shared_ptr<const Template>> Template::Load(const std::string& resourcePath) {
    auto text = Assets::ReadText(resourcePath, {".json"});
    if (!text) return text.error();
    return Parse(text.value(), resourcePath);
}

// Each call builds a fresh tree from the same JSON, which stays unchanged, so one template can be
// built any number of times.
std::unique_ptr<GameObject> Template::Build() const {
    return BuildObject(data_->json, file_);
}

GameObject* Template::Instantiate(GameObject* parent) const {
    return Attach(Build(), parent);
}

// ---- Instantiate and dump ----

GameObject* Instantiate(const GameObject* original, GameObject* parent, bool worldPositionStays) {
    if (!original) {
        Log::Error(kTag, "Instantiate of a null object");
        return nullptr;
    }
    // Objects outside the original's tree are written as indexes into this list and looked up in
    // it again on reading, so the copy shares them, while references inside the tree lead to the
    // copy's own objects. Both calls need the same list.
    std::vector<Object*> externals;
    Json j = WriteObjectJson(original, OutsideRefs::External, &externals);
    auto copy = BuildObject(j, "Instantiate(" + original->GetPath() + ")", &externals);
    if (!copy) return nullptr;
    copy->SetName(original->name() + "(Clone)");
    GameObject* placed = Attach(std::move(copy), parent);
    // Done after Attach, so the position is set with the final parent in place. Without the flag
    // the copy keeps its serialized anchors and offsets, now relative to the new parent.
    if (placed && worldPositionStays) placed->transform()->SetPosition(original->transform()->position());
    return placed;
}

std::string DumpObject(const GameObject* object, int indent) {
    if (!object) return "null";
    return DumpJson(WriteObjectJson(object), indent);
}

std::string DumpScene(int indent) {
    Json roots = Json::array();
    // Each root is written by a call of its own, so ids start again at 0 for each one, and a
    // reference from one root to another counts as outside and becomes a path.
    for (auto& root : Scene::Current()->roots()) roots.push_back(WriteObjectJson(root.get()));
    Json scene = Json::object();
    scene["roots"] = std::move(roots);
    return DumpJson(scene, indent);
}

}  // namespace rt
