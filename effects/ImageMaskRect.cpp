#include "effects/ImageMaskRect.h"

#include "runtime/core/GameObject.h"
#include "runtime/core/RectTransform.h"
#include "runtime/core/Serialization.h"
#include "runtime/render/Color.h"
#include "runtime/ui/Image.h"

void ImageMaskRect::Serialize(rt::Fields& f) {
    f("offX", offX);
    f("offY", offY);
    f("maskWidth", maskWidth);
    f("maskHeight", maskHeight);
    f("fixMaskViewPort", _fixMaskViewPort);
    f("isInner", isInner);
}

rt::Image* ImageMaskRect::BoundImage() {
    if (_image.Get() == nullptr) _image = GetComponent<rt::Image>();
    return _image.Get();
}

void ImageMaskRect::Awake() {
    rt::Image* image = BoundImage();
    if (maskWidth > 0 && maskHeight > 0) {
        SetRect(offX, offY, maskWidth, maskHeight);
    } else if (image != nullptr) {
        const rt::Vec2 size = image->transform()->size();
        SetMaskRectQuick(size.x, size.y);
    }
}

void ImageMaskRect::FixedUpdate() {
    SetRect(offX, offY, maskWidth, maskHeight);
}

void ImageMaskRect::fixMaskViewPort(bool fixed) {
    // The mesh is built afresh for every drawing, so storing the value is the whole rebuild.
    _fixMaskViewPort = fixed;
}

void ImageMaskRect::SetMaskRectQuick(float width, float height) {
    _fixMaskViewPort = false;
    const rt::RectTransform* t = transform();
    const rt::Vec2 size = t->size();
    SetRect(-t->pivot.x * size.x, -t->pivot.y * size.y, width, height);
}

void ImageMaskRect::SetRect(float x, float y, float width, float height) {
    offX = x;
    offY = y;
    maskWidth = width;
    maskHeight = height;
    const float vx = _fixMaskViewPort ? 0.0f : x;
    const float vy = _fixMaskViewPort ? 0.0f : y;
    vertices = {rt::Vec3{vx, vy, 0}, rt::Vec3{vx + width, vy, 0}, rt::Vec3{vx + width, vy + height, 0},
                rt::Vec3{vx, vy + height, 0}};
}

void ImageMaskRect::ModifyMesh(rt::Mesh& mesh) {
    // 1. Nothing to window: disabled, no image, or an image whose sprite did not load.
    rt::Image* image = BoundImage();
    if (!enabled() || image == nullptr) return;
    if (!image->sprite.empty() && mesh.texture == nullptr) return;
    // 2. The image's rectangle and the sprite's texture rectangle, as texture coordinates at the
    // left, right, bottom and top edges (v grows downwards in our textures); all 0 without one.
    const rt::RectTransform* t = image->transform();
    const rt::Vec2 size = t->size();
    const rt::Vec2 pivot = t->pivot;
    float uLeft = 0, uRight = 0, vBottom = 0, vTop = 0;
    if (rt::SpriteRef sprite = image->sprite.empty() ? nullptr : image->GetSprite()) {
        uLeft = 0, uRight = 1, vBottom = 1, vTop = 0;
        if (isInner && sprite->width > 0 && sprite->height > 0) {
            uLeft = sprite->border[0] / sprite->width;
            uRight = 1 - sprite->border[2] / sprite->width;
            vBottom = 1 - sprite->border[1] / sprite->height;
            vTop = sprite->border[3] / sprite->height;
        }
    }
    // 3. Each corner takes the coordinate the whole picture has under it (a degenerate rectangle
    // maps every point to its pivot's coordinate).
    const float dx = _fixMaskViewPort ? offX : 0.0f;
    const float dy = _fixMaskViewPort ? offY : 0.0f;
    const float perX = size.x != 0 ? (uRight - uLeft) / size.x : 0.0f;
    const float perY = size.y != 0 ? (vTop - vBottom) / size.y : 0.0f;
    const rt::Color32 colour = rt::ToColor32(image->DrawColor());
    rt::Texture* texture = mesh.texture;
    mesh.Clear();
    mesh.texture = texture;
    for (const rt::Vec3& corner : vertices) {
        const float u = uLeft + (uRight - uLeft) * pivot.x + perX * (corner.x + dx);
        const float v = vBottom + (vTop - vBottom) * pivot.y + perY * (corner.y + dy);
        uvs = {u, v};
        mesh.vertices.push_back({corner.x, corner.y, colour, u, v});
    }
    // 4. The two triangles.
    mesh.indices.assign(triangles.begin(), triangles.end());
}
