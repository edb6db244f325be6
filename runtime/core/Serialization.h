#pragma once
// Object trees as JSON: the component registry, the field visitor, templates and Instantiate.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/core/GameObject.h"
#include "runtime/core/Math.h"
#include "runtime/core/Result.h"

namespace rt {

namespace detail {
struct FieldsImpl;
}

// The one visitor a component's Serialize() sees: each call names a field and passes it by
// reference; when writing its value is stored, when reading it is replaced (a missing field
// keeps its value; a field of the wrong kind is logged with the file and kept).
class Fields {
public:
    explicit Fields(detail::FieldsImpl& impl) : impl_(impl) {}
    bool writing() const;
    bool reading() const { return !writing(); }
    // Reading: true when the field is present.
    bool Has(const char* name) const;

    void operator()(const char* name, bool& v);
    void operator()(const char* name, int& v);
    void operator()(const char* name, unsigned& v);
    void operator()(const char* name, std::int64_t& v);
    void operator()(const char* name, float& v);
    void operator()(const char* name, double& v);
    void operator()(const char* name, std::string& v);
    void operator()(const char* name, Vec2& v);
    void operator()(const char* name, Vec3& v);
    void operator()(const char* name, Rect& v);
    void operator()(const char* name, Color& v);  // [r,g,b,a] or "#RRGGBB[AA]" when read
    void operator()(const char* name, std::vector<int>& v);
    void operator()(const char* name, std::vector<float>& v);
    void operator()(const char* name, std::vector<std::string>& v);
    void operator()(const char* name, std::vector<Vec2>& v);

    template <class E>
    requires std::is_enum_v<E>
    void operator()(const char* name, E& v) {
        auto i = static_cast<int>(v);
        (*this)(name, i);
        v = static_cast<E>(i);
    }
    // References to objects or components: inside the written tree they are relative and are
    // remapped by Instantiate; outside it they keep pointing at the same object.
    template <class T>
    void operator()(const char* name, Ref<T>& ref) {
        Object* o = ref.Get();
        RefField(name, o, &Accepts<T>);
        if (reading()) ref = Ref<T>(dynamic_cast<T*>(o));
    }
    template <class T>
    void operator()(const char* name, std::vector<Ref<T>>& refs) {
        std::vector<Object*> list;
        for (auto& r : refs) list.push_back(r.Get());
        RefListField(name, list, &Accepts<T>);
        if (!reading()) return;
        refs.clear();
        for (Object* o : list) refs.emplace_back(dynamic_cast<T*>(o));
    }

private:
    template <class T>
    static bool Accepts(Object* o) {
        return dynamic_cast<T*>(o) != nullptr;
    }
    void RefField(const char* name, Object*& object, bool (*accept)(Object*));
    void RefListField(const char* name, std::vector<Object*>& objects, bool (*accept)(Object*));
    detail::FieldsImpl& impl_;
};

// Component types by registered name, for templates and scenes.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static void Register(const std::string& typeName, Factory factory);
    template <class T>
    static void Register() {
        Register(T::kTypeName, [] { return std::unique_ptr<Component>(new T()); });
    }
    static std::unique_ptr<Component> Create(std::string_view typeName);
    static bool Has(std::string_view typeName);
    static std::vector<std::string> Names();
};

// A parsed object tree from a resource file ("Prefabs/UI/HintUI"), ready to instantiate.
class Template {
public:
    // Reads the resource through Assets (".json"); the error names the file and the place.
    static Result<std::shared_ptr<const Template>> Load(const std::string& resourcePath);
    static Result<std::shared_ptr<const Template>> Parse(std::string_view text, const std::string& file);
    const std::string& file() const { return file_; }
    const std::string& name() const { return name_; }
    // Builds the tree under `parent` (or as a root of the current scene); null when the tree is
    // unusable. Problems inside it (unknown types, bad fields) are logged and skipped.
    GameObject* Instantiate(GameObject* parent = nullptr) const;
    // Builds the tree detached from any scene.
    std::unique_ptr<GameObject> Build() const;

    struct Data;
    explicit Template(std::shared_ptr<const Data> data, std::string file, std::string name)
        : data_(std::move(data)), file_(std::move(file)), name_(std::move(name)) {}

private:
    std::shared_ptr<const Data> data_;
    std::string file_;
    std::string name_;
};

// Deep copy of `original` (name + "(Clone)"), its references inside the tree remapped to the copy.
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr,
                        bool worldPositionStays = false);
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T* original, GameObject* parent = nullptr,
                                                        bool worldPositionStays = false) {
    const GameObject* source = original->gameObject();
    GameObject* copy = Instantiate(source, parent, worldPositionStays);
    if (!copy) return nullptr;
    int index = 0;
    for (auto& c : source->components()) {
        if (c.get() == original) break;
        if (std::string_view(c->TypeName()) == original->TypeName()) ++index;
    }
    return dynamic_cast<T*>(copy->GetComponent(original->TypeName(), index));
}

// The object tree as JSON text, in the template format (what the automation `dump` prints).
std::string DumpObject(const GameObject* object, int indent = 2);
// The whole scene: {"roots":[...]}.
std::string DumpScene(int indent = 2);

}  // namespace rt
