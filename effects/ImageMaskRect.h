#pragma once
// A rectangular window onto an image: the lit part of a switch that follows its knob.
#include <array>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/core/Object.h"
#include "runtime/render/Mesh.h"

namespace rt {
class Image;
}

// Replaces the quad of the image on the same object by a window of a given offset and size,
// whose texture coordinates are the ones the whole image has at each corner: the window neither
// stretches nor shifts the picture, it only shows less of it. Meant for Simple images (the
// texture covers the image's rectangle). A template that sets a window size keeps it; without
// one the window starts as the whole picture.
class ImageMaskRect : public rt::Component, public rt::IMeshModifier {
    RT_COMPONENT(ImageMaskRect)

public:
    // Lower-left corner of the window in the image's local coordinates, and its size.
    float offX = 0;
    float offY = 0;
    float maskWidth = 0;
    float maskHeight = 0;
    // Use the sprite's rectangle inside its 9-slice border instead of the whole sprite.
    bool isInner = false;
    // The window's corners (x, y), (x + w, y), (x + w, y + h), (x, y + h), and its two triangles.
    std::array<rt::Vec3, 4> vertices{};
    std::array<int, 6> triangles{0, 1, 2, 2, 3, 0};
    // The texture coordinate computed last (the window's top-left corner after a rebuild).
    rt::Vec2 uvs;

    // False: the window moves over a fixed picture. True: the window stays at the local origin
    // and the picture moves under it by the offset.
    bool fixMaskViewPort() const { return _fixMaskViewPort; }
    void fixMaskViewPort(bool fixed);

    // The window at the lower-left corner of the image's rectangle, `width` x `height`.
    void SetMaskRectQuick(float width, float height);
    void SetRect(float x, float y, float width, float height);

    void ModifyMesh(rt::Mesh& mesh) override;
    void Serialize(rt::Fields& fields) override;

protected:
    void Awake() override;
    // Offsets written directly (a knob's tween) take effect at the next fixed step.
    void FixedUpdate() override;

private:
    rt::Image* BoundImage();

    bool _fixMaskViewPort = false;
    rt::Ref<rt::Image> _image;
};
