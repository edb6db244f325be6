/*
 * Moves component fields between C++ variables and JSON, and keeps the table of component
 * factories by type name. The Fields overloads share one FieldsImpl: when writing they store the
 * value under its name, and when reading the plain values go through ReadField, which checks the
 * kind and keeps the old value on a mismatch. References take their own path: WriteRef turns a
 * pointer into an id, an external slot or a path, and ReadRef turns it back. Ids resolve through a
 * map in the read context, so the target objects must be entered there before the fields that
 * refer to them are read.
 */
#include "runtime/core/Serialization.h"

#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

#include "runtime/core/Assets.h"
#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"
#include "runtime/core/SerializeDetail.h"

namespace rt {

namespace {
constexpr const char* kTag = "Serialize";
}  // namespace

using detail::FieldsImpl;
using detail::ReadContext;
using detail::WriteContext;

// ---- Registry ----

namespace {
std::mutex gRegistryMutex;
// Built on first use, so registration also works from static initializers in other source files.
// The transparent comparator lets find take a string_view without building a string.
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    return factories;
}
}  // namespace

void ComponentRegistry::Register(const std::string& typeName, Factory factory) {
    std::lock_guard lock(gRegistryMutex);
    // Registering a name again replaces its earlier factory.
    Factories()[typeName] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
    // The factory is copied under the lock and called after it is released, because a factory that
    // used the registry itself would otherwise deadlock on this non-recursive mutex.
    Factory f;
    {
        std::lock_guard lock(gRegistryMutex);
        auto it = Factories().find(typeName);
        if (it == Factories().end()) return nullptr;
        f = it->second;
    }
    return f();
}

bool ComponentRegistry::Has(std::string_view typeName) {
    std::lock_guard lock(gRegistryMutex);
    return Factories().find(typeName) != Factories().end();
}

// The names come out sorted, since the map is ordered by key.
std::vector<std::string> ComponentRegistry::Names() {
    std::lock_guard lock(gRegistryMutex);
    std::vector<std::string> names;
    for (auto& [name, f] : Factories()) names.push_back(name);
    return names;
}

// ---- Fields: scalar kinds ----

namespace {

Json Arr(std::initializer_list<float> v) {
    Json a = Json::array();
    for (float f : v) a.push_back(f);
    return a;
}

// The buffer must hold maxCount floats. Slots past the array's length keep what the caller put
// there, which is how optional trailing values get defaults. On failure some slots may already be
// overwritten, so callers use them only after true.
bool Numbers(const Json& j, std::size_t minCount, std::size_t maxCount, float* out) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

// Takes six or eight hex digits after the '#'. For example, "#FF8000" gives the bytes 255, 128 and
// 0, and alpha keeps its preset 255, so the color is about (1, 0.502, 0, 1). The target is
// assigned only after every digit has passed.
bool HexColor(const std::string& s, Color& c) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    unsigned v[4] = {0, 0, 0, 255};
    // Pair i starts at character 1 + 2 * i: length 7 gives three pairs, length 9 gives four.
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        unsigned byte = 0;
        for (std::size_t k = 1 + i * 2; k < 3 + i * 2; ++k) {
            char ch = s[k];
            // 99 marks a character that is not a hex digit and is caught by the check below.
            unsigned d = ch >= '0' && ch <= '9'   ? static_cast<unsigned>(ch - '0')
                         : ch >= 'a' && ch <= 'f' ? static_cast<unsigned>(ch - 'a' + 10)
                         : ch >= 'A' && ch <= 'F' ? static_cast<unsigned>(ch - 'A' + 10)
                                                  : 99u;
            if (d > 15) return false;
            byte = byte * 16 + d;
        }
        v[i] = byte;
    }
    c = {static_cast<float>(v[0]) / 255.0f, static_cast<float>(v[1]) / 255.0f,
         static_cast<float>(v[2]) / 255.0f, static_cast<float>(v[3]) / 255.0f};
    return true;
}

// Reads the field `name` through `convert`; logs a mismatch and keeps the old value.
template <class Convert>
void ReadField(FieldsImpl& impl, const char* name, const char* expected, Convert convert) {
    // A missing field is normal and stays silent, so the caller's default survives.
    auto it = impl.json->find(name);
    if (it == impl.json->end()) return;
    if (!convert(*it))
        Log::Warning(kTag, impl.Where() + "." + name + ": expected " + expected + ", got " + it->dump());
}

// Accepts floats that hold a whole number: 3.0 reads as 3, while 3.5 is refused. The 9e15 limit
// lies below 2^53, where a double still represents every integer exactly.
bool IntegerValue(const Json& j, std::int64_t& out) {
    if (j.is_number_integer()) {
        out = j.get<std::int64_t>();
        return true;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        if (std::floor(d) != d || std::fabs(d) > 9e15) return false;
        out = static_cast<std::int64_t>(d);
        return true;
    }
    return false;
}

}  // namespace

bool Fields::writing() const {
    return impl_.writing;
}

bool Fields::Has(const char* name) const {
    return impl_.json->contains(name);
}

void Fields::operator()(const char* name, bool& v) {
    if (writing()) {
        (*impl_.json)[name] = v;
        return;
    }
    // The comma expression assigns only once the kind test has passed, then yields true. The other
    // overloads use the same form, so a mismatch never touches the variable.
    ReadField(impl_, name, "true or false",
              [&](const Json& j) { return j.is_boolean() && (v = j.get<bool>(), true); });
}

void Fields::operator()(const char* name, std::int64_t& v) {
    if (writing()) {
        (*impl_.json)[name] = v;
        return;
    }
    ReadField(impl_, name, "an integer", [&](const Json& j) { return IntegerValue(j, v); });
}

void Fields::operator()(const char* name, int& v) {
    if (writing()) {
        (*impl_.json)[name] = v;
        return;
    }
    // Read in 64 bits first so that the range is checked before narrowing: 3000000000 is logged
    // and the old value kept, instead of wrapping to a negative number.
    ReadField(impl_, name, "a 32-bit integer", [&](const Json& j) {
        std::int64_t i;
        if (!IntegerValue(j, i) || i < INT32_MIN || i > INT32_MAX) return false;
        v = static_cast<int>(i);
        return true;
    });
}

void Fields::operator()(const char* name, unsigned& v) {
    if (writing()) {
        (*impl_.json)[name] = v;
        return;
    }
    // The upper half of the range works here, so 3000000000 is accepted, but negative numbers are
    // refused.
    ReadField(impl_, name, "an unsigned 32-bit integer", [&](const Json& j) {
        std::int64_t i;
        if (!IntegerValue(j, i) || i < 0 || i > UINT32_MAX) return false;
        v = static_cast<unsigned>(i);
        return true;
    });
}

void Fields::operator()(const char* name, float& v) {
    if (writing()) {
        (*impl_.json)[name] = v;
        return;
    }
    // Integers count as numbers too, so 3 reads as 3.0.
    ReadField(impl_, name, "a number",
              [&](const Json& j) { return j.is_number() && (v = j.get<float>(), true); });
}

void Fields::operator()(const char* name, double& v) {
    if (writing()) {
        (*impl_.json)[name] = v;
        return;
    }
    ReadField(impl_, name, "a number",
              [&](const Json& j) { return j.is_number() && (v = j.get<double>(), true); });
}

void Fields::operator()(const char* name, std::string& v) {
    if (writing()) {
        (*impl_.json)[name] = v;
        return;
    }
    ReadField(impl_, name, "a string",
              [&](const Json& j) { return j.is_string() && (v = j.get<std::string>(), true); });
}

void Fields::operator()(const char* name, Vec2& v) {
    if (writing()) {
        (*impl_.json)[name] = Arr({v.x, v.y});
        return;
    }
    ReadField(impl_, name, "[x, y]", [&](const Json& j) {
        float f[2];
        return Numbers(j, 2, 2, f) && (v = {f[0], f[1]}, true);
    });
}

void Fields::operator()(const char* name, Vec3& v) {
    if (writing()) {
        (*impl_.json)[name] = Arr({v.x, v.y, v.z});
        return;
    }
    ReadField(impl_, name, "[x, y, z]", [&](const Json& j) {
        // Two numbers are enough: [4, 5] reads as (4, 5, 0), and z becomes 0 whatever it held
        // before.
        float f[3] = {0, 0, 0};
        return Numbers(j, 2, 3, f) && (v = {f[0], f[1], f[2]}, true);
    });
}

void Fields::operator()(const char* name, Rect& v) {
    if (writing()) {
        (*impl_.json)[name] = Arr({v.x, v.y, v.width, v.height});
        return;
    }
    ReadField(impl_, name, "[x, y, width, height]", [&](const Json& j) {
        // All four numbers are required, so the buffer needs no defaults.
        float f[4];
        return Numbers(j, 4, 4, f) && (v = {f[0], f[1], f[2], f[3]}, true);
    });
}

void Fields::operator()(const char* name, Color& v) {
    if (writing()) {
        (*impl_.json)[name] = Arr({v.r, v.g, v.b, v.a});
        return;
    }
    ReadField(impl_, name, "[r, g, b, a] or \"#RRGGBB[AA]\"", [&](const Json& j) {
        if (j.is_string()) return HexColor(j.get<std::string>(), v);
        // Alpha is optional and defaults to 1, so [1, 0, 0] is opaque red. Writing uses the
        // four-number form, so a color read from a hex string is not written back as one.
        float f[4] = {1, 1, 1, 1};
        return Numbers(j, 3, 4, f) && (v = {f[0], f[1], f[2], f[3]}, true);
    });
}

namespace {
// Shared by the list overloads; one supplies write and read for a single element.
template <class T, class One>
void ListField(FieldsImpl& impl, const char* name, std::vector<T>& v, const char* expected, One one) {
    if (impl.writing) {
        Json a = Json::array();
        for (const T& item : v) a.push_back(one.write(item));
        (*impl.json)[name] = std::move(a);
        return;
    }
    ReadField(impl, name, expected, [&](const Json& j) {
        if (!j.is_array()) return false;
        // Elements gather in a local list that replaces the old one only when all have passed. A
        // single bad element therefore rejects the whole field, and the old list stays.
        std::vector<T> out;
        for (const Json& item : j) {
            T value{};
            if (!one.read(item, value)) return false;
            out.push_back(value);
        }
        v = std::move(out);
        return true;
    });
}
}  // namespace

void Fields::operator()(const char* name, std::vector<int>& v) {
    struct {
        Json write(int i) const { return i; }
        bool read(const Json& j, int& out) const {
            std::int64_t i;
            // Applies the same range rule as a single int, so one element outside 32 bits fails
            // the list.
            return IntegerValue(j, i) && i >= INT32_MIN && i <= INT32_MAX &&
                   (out = static_cast<int>(i), true);
        }
    } one;
    ListField(impl_, name, v, "a list of integers", one);
}

void Fields::operator()(const char* name, std::vector<float>& v) {
    struct {
        Json write(float f) const { return f; }
        bool read(const Json& j, float& out) const { return j.is_number() && (out = j.get<float>(), true); }
    } one;
    ListField(impl_, name, v, "a list of numbers", one);
}

void Fields::operator()(const char* name, std::vector<std::string>& v) {
    struct {
        Json write(const std::string& s) const { return s; }
        bool read(const Json& j, std::string& out) const {
            return j.is_string() && (out = j.get<std::string>(), true);
        }
    } one;
    ListField(impl_, name, v, "a list of strings", one);
}

void Fields::operator()(const char* name, std::vector<Vec2>& v) {
    struct {
        Json write(Vec2 p) const { return Arr({p.x, p.y}); }
        bool read(const Json& j, Vec2& out) const {
            float f[2];
            return Numbers(j, 2, 2, f) && (out = {f[0], f[1]}, true);
        }
    } one;
    ListField(impl_, name, v, "a list of [x, y]", one);
}

// ---- Fields: references ----

namespace {

// Picks the first form that fits: an id when the owner is in the tree being written, an external
// slot when the context asks for those, and otherwise the owner's path. A null pointer, or a
// component without an owner, is written as JSON null.
Json WriteRef(WriteContext& ctx, Object* object) {
    if (!object) return nullptr;
    auto* asObject = dynamic_cast<GameObject*>(object);
    auto* asComponent = dynamic_cast<Component*>(object);
    GameObject* owner = asObject ? asObject : (asComponent ? asComponent->gameObject() : nullptr);
    if (!owner) return nullptr;
    Json ref = Json::object();
    auto it = ctx.ids.find(owner);
    if (it != ctx.ids.end()) {
        ref["ref"] = it->second;
        // Records which ids are actually the target of a reference.
        ctx.referenced.insert(it->second);
    } else if (ctx.outside == OutsideRefs::External && ctx.externals) {
        // The slot holds the object or component itself, not its owner, so no component name or
        // index is needed and the function returns early. With two entries already in the list,
        // the new reference is written as 2.
        ctx.externals->push_back(object);
        ref["external"] = ctx.externals->size() - 1;
        return ref;
    } else {
        ref["path"] = owner->GetPath();
    }
    if (asComponent) {
        ref["component"] = asComponent->TypeName();
        // Counts the components of the same type that come before this one. The third of its type
        // gets index 2; the first gets 0, which is left out because ReadRef assumes it.
        int index = 0;
        for (auto& c : owner->components()) {
            if (c.get() == asComponent) break;
            if (std::string_view(c->TypeName()) == asComponent->TypeName()) ++index;
        }
        if (index > 0) ref["index"] = index;
    }
    return ref;
}

// Resolves a written reference; logs and returns null when it cannot.
Object* ReadRef(FieldsImpl& impl, const char* name, const Json& j, bool (*accept)(Object*)) {
    // Null is a valid written reference, so it resolves without a warning.
    if (j.is_null()) return nullptr;
    ReadContext& ctx = *impl.read;
    auto fail = [&](const std::string& why) -> Object* {
        Log::Warning(kTag, impl.Where() + "." + name + ": " + why + " in " + j.dump());
        return nullptr;
    };
    if (!j.is_object()) return fail("expected a reference object");
    GameObject* target = nullptr;
    if (auto ext = j.find("external"); ext != j.end()) {
        std::int64_t k;
        // The sign is tested before the cast, since a negative number would turn into a huge
        // unsigned index.
        if (!ctx.externals || !IntegerValue(*ext, k) || k < 0 ||
            static_cast<std::size_t>(k) >= ctx.externals->size())
            return fail("no such external reference");
        Object* o = (*ctx.externals)[static_cast<std::size_t>(k)];
        return accept(o) ? o : fail("reference of the wrong type");
    }
    // An id takes precedence over a path when both are present.
    if (auto r = j.find("ref"); r != j.end()) {
        std::int64_t id;
        if (!IntegerValue(*r, id) || !ctx.ids.count(id)) return fail("no object with that id");
        target = ctx.ids[id];
    } else if (auto p = j.find("path"); p != j.end() && p->is_string()) {
        std::string path = p->get<std::string>();
        // A path starting with "/" goes through GameObject::Find. An empty path means the root of
        // the tree being read, and anything else is looked up from that root.
        GameObject* base = impl.owner ? impl.owner->root() : nullptr;  // the tree being read
        if (path.starts_with("/"))
            target = GameObject::Find(path);
        else if (base)
            target = path.empty() ? base : base->FindChild(path);
        if (!target) return fail("no object at that path");
    } else {
        return fail("expected \"ref\", \"path\" or \"external\"");
    }
    // Without a "component" key the result is the object itself, so a field that expects a
    // component type fails the accept test at the end.
    Object* result = target;
    if (auto c = j.find("component"); c != j.end()) {
        std::int64_t index = 0;
        if (auto i = j.find("index"); i != j.end() && !IntegerValue(*i, index))
            return fail("bad component index");
        if (!c->is_string()) return fail("component must be a type name");
        result = target->GetComponent(c->get<std::string>(), static_cast<int>(index));
        if (!result) return fail("no such component on the object");
    }
    return accept(result) ? result : fail("reference of the wrong type");
}

}  // namespace

void Fields::RefField(const char* name, Object*& object, bool (*accept)(Object*)) {
    if (writing()) {
        (*impl_.json)[name] = WriteRef(*impl_.write, object);
        return;
    }
    auto it = impl_.json->find(name);
    if (it == impl_.json->end()) return;
    // Unlike plain fields, a reference that is present but cannot be resolved replaces the old one
    // with null; only a missing field keeps it.
    object = ReadRef(impl_, name, *it, accept);
}

void Fields::RefListField(const char* name, std::vector<Object*>& objects, bool (*accept)(Object*)) {
    if (writing()) {
        Json a = Json::array();
        // Null entries are written as JSON null, so the list keeps its length and order.
        for (Object* o : objects) a.push_back(WriteRef(*impl_.write, o));
        (*impl_.json)[name] = std::move(a);
        return;
    }
    auto it = impl_.json->find(name);
    if (it == impl_.json->end()) return;
    if (!it->is_array()) {
        Log::Warning(kTag, impl_.Where() + "." + name + ": expected a list of references");
        return;
    }
    // The old list is dropped once the field is known to be an array. Each entry that fails to
    // resolve becomes null in its place, so later entries keep their positions.
    objects.clear();
    for (const Json& item : *it) objects.push_back(ReadRef(impl_, name, item, accept));
}

}  // namespace rt
