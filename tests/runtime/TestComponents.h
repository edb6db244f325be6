/*
 * Gives the runtime tests two components to work with. The first turns each engine callback into a
 * string in one process-wide list, so the order of calls across several objects can be compared as
 * plain text. The second passes each of its fields by name through a single Fields visitor, so one
 * object exercises every overload. RegisterTestComponents enters both types in the
 * ComponentRegistry.
 */
#pragma once
// Components used by the runtime tests: one that records its hooks, one with every field kind.
#include <string>
#include <vector>

#include "runtime/core/GameObject.h"
#include "runtime/core/Serialization.h"

namespace rt::test {

// Appends "<object>.<hook>" to a shared journal for every lifecycle hook.
class Recorder : public Component {
    RT_COMPONENT(Recorder)
    static std::vector<std::string>& Journal() {
        // One list serves every Recorder in the process and nothing here empties it, so entries
        // from an earlier test stay until a caller clears it through the returned reference.
        static std::vector<std::string> journal;
        return journal;
    }
    std::string tag;
    void Serialize(Fields& f) override { f("tag", tag); }

protected:
    void Note(const char* hook) {
        // An empty tag falls back to the object's name: an untagged object "A" logs "A.Awake", and
        // with tag "x" it logs "x.Awake".
        Journal().push_back((tag.empty() ? gameObject()->name() : tag) + "." + hook);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// Dark is 2 although it stands at position 1, so storing the position instead of the value would
// show.
enum class Shade { Light = 0, Dark = 2 };

// Holds one field of every serialized kind, including references.
class Everything : public Component {
    RT_COMPONENT(Everything)
    bool flag = false;
    int count = 0;
    unsigned id = 0;
    std::int64_t big = 0;
    float ratio = 0;
    double precise = 0;
    std::string text;
    Vec2 point;
    Vec3 where;
    Rect area;
    Color tint;
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<std::string> words;
    std::vector<Vec2> path;
    Shade shade = Shade::Light;
    Ref<GameObject> target;
    Ref<Recorder> recorder;
    std::vector<Ref<GameObject>> targets;

    void Serialize(Fields& f) override {
        f("flag", flag);
        f("count", count);
        f("id", id);
        f("big", big);
        f("ratio", ratio);
        f("precise", precise);
        f("text", text);
        f("point", point);
        f("where", where);
        f("area", area);
        f("tint", tint);
        f("ints", ints);
        f("floats", floats);
        f("words", words);
        f("path", path);
        f("shade", shade);
        f("target", target);
        f("recorder", recorder);
        f("targets", targets);
    }
};

inline void RegisterTestComponents() {
    ComponentRegistry::Register<Recorder>();
    ComponentRegistry::Register<Everything>();
}

}  // namespace rt::test
