#pragma once
// JSON side of serialization, for the runtime's own tools (scene loading, automation, tests).
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Json.h"
#include "runtime/core/Serialization.h"

namespace rt {

class RectTransform;

// What a written reference to an object outside the tree becomes.
enum class OutsideRefs { Path, External };

// Writes an object tree; references into the tree are {"ref": id} (with "component" and
// "index" for components) and the referenced objects carry "id"; outside ones follow `outside`
// (External: indexes into `externals`).
Json WriteObjectJson(const GameObject* root, OutsideRefs outside = OutsideRefs::Path,
                     std::vector<Object*>* externals = nullptr);
// One component's fields as they are serialized ({"type":..., fields...}).
Json WriteComponentJson(const Component* component);
// An object's rectangle as it is serialized (anchors, pivot, anchoredPosition, sizeDelta, scale,
// rotation when turned).
Json WriteRectJson(const RectTransform& rect);

// Builds trees from JSON, detached. Bad parts are logged with `file` and skipped; null only when
// the root itself is unusable. Several roots share one id space (a scene).
std::vector<std::unique_ptr<GameObject>> BuildObjects(const std::vector<const Json*>& roots,
                                                      const std::string& file,
                                                      const std::vector<Object*>* externals = nullptr);
std::unique_ptr<GameObject> BuildObject(const Json& root, const std::string& file,
                                        const std::vector<Object*>* externals = nullptr);

}  // namespace rt
