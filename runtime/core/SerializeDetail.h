#pragma once
// Internal state shared by the field visitor and the tree reader/writer.
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/core/GameObject.h"
#include "runtime/core/SerializeJson.h"

namespace rt {
namespace detail {

// State of one write: ids of the tree's objects and what was referenced.
struct WriteContext {
    std::unordered_map<const Object*, int> ids;
    std::set<int> referenced;
    OutsideRefs outside = OutsideRefs::Path;
    std::vector<Object*>* externals = nullptr;
};

// State of one read: ids found so far and where errors are reported.
struct ReadContext {
    std::string file;
    std::unordered_map<std::int64_t, GameObject*> ids;
    const std::vector<Object*>* externals = nullptr;
};

// One component's fields being written or read.
struct FieldsImpl {
    bool writing;
    Json* json;
    WriteContext* write = nullptr;
    ReadContext* read = nullptr;
    const Component* component = nullptr;
    GameObject* owner = nullptr;
    // "file: /path Type", for messages; made only when one is logged.
    std::string Where() const {
        std::string file = read ? read->file : std::string("<write>");
        return file + ": " + (owner ? owner->GetPath() : std::string("?")) + " " +
               (component ? component->TypeName() : "");
    }
};

}  // namespace detail

}  // namespace rt
