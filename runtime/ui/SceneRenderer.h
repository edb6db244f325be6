#pragma once
// Draws a scene's canvases through a render device and answers which graphic is on top
// at a point (the pointer's raycast uses the same order as drawing).
#include <vector>

#include "runtime/core/Math.h"
#include "runtime/render/Mesh.h"

namespace rt {

class Graphic;
class GameObject;
class RenderDevice;
class Scene;

// One graphic in draw order with what its ancestors impose.
struct DrawItem {
    Graphic* graphic = nullptr;
    float alpha = 1.0f;          // product of the canvas groups above
    bool blocksRaycasts = true;  // every canvas group above lets the pointer through
    bool interactable = true;    // every canvas group above is interactable
    bool clipped = false;        // a mask above clips it to `clip`
    bool visible = true;         // false for a mask graphic that is hidden
    Rect clip;
};

// Renders the scene: draw-root canvases in sortingOrder (ties in hierarchy order), each
// tree in hierarchy order; layout groups are laid out first. Main thread only.
class SceneRenderer {
public:
    explicit SceneRenderer(RenderDevice* device);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // One frame into the device (BeginFrame .. EndFrame); the caller presents.
    void Render(const Scene& scene, Color clear = {0, 0, 0, 1});
    RenderDevice* device() const { return device_; }

    // The device of the renderer made last (text measuring uses it); null when none.
    static RenderDevice* CurrentDevice();
    // Every graphic on an active canvas tree, in draw order.
    static void CollectDrawList(const Scene& scene, std::vector<DrawItem>& out);
    // Runs every active layout group and list/pager that positions children, deepest first.
    static void RunLayout(const Scene& scene);

private:
    RenderDevice* device_;
    std::vector<DrawItem> items_;
    Mesh mesh_;
};

}  // namespace rt
