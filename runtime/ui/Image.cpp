/*
 * Turns a sprite reference into one textured quad, nine quads, or a plain rectangle in the image's
 * local units. GetSprite caches the lookup by reference text, and both SetNativeSize and BuildMesh
 * go through it. BuildMesh then settles the rectangle, asks the device for a texture of matching
 * pixel size and adds the quads, so the rectangle must be final before the texture is requested.
 */
#include "runtime/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/GameObject.h"
#include "runtime/core/Serialization.h"
#include "runtime/render/RenderDevice.h"

namespace rt {

SpriteRef Image::GetSprite() {
    // The reference text is the cache key, so assigning the public `sprite` field is enough to
    // trigger a new lookup. A failed lookup is cached too and is not repeated until the text
    // changes.
    if (!resolvedOnce_ || resolvedFor_ != sprite) {
        resolved_ = sprite.empty() ? nullptr : SpriteLibrary::Instance().Resolve(sprite);
        resolvedFor_ = sprite;
        resolvedOnce_ = true;
        cleared_ = false;
    }
    return resolved_;
}

void Image::SetSprite(SpriteRef s) {
    // Must be read before the move below empties `s`. The rest fills the cache as if GetSprite had
    // run, so the given sprite is used without asking the library.
    cleared_ = !s;
    resolved_ = std::move(s);
    sprite = resolved_ ? resolved_->reference : std::string();
    resolvedFor_ = sprite;
    resolvedOnce_ = true;
}

void Image::SetNativeSize() {
    if (SpriteRef s = GetSprite()) transform()->SetSizeWithCurrentAnchors({s->width, s->height});
}

void Image::Serialize(Fields& f) {
    Graphic::Serialize(f);
    f("sprite", sprite);
    f("imageType", type);
    f("preserveAspect", preserveAspect);
    f("fillCenter", fillCenter);
    f("fillMethod", fillMethod);
    f("fillOrigin", fillOrigin);
    f("fillAmount", fillAmount);
}

namespace {

// Rounds to whole pixels and returns at least 1, so a tiny or zero size still makes a valid
// request: 100.4 units at 1.5 pixels per unit give 151.
int Pixels(float units, float ppu) {
    return std::max(1, static_cast<int>(std::lround(std::fabs(units) * ppu)));
}

// Nine quads; borders shrink together when the rectangle is smaller than them.
void AddSliced(Mesh& mesh, const Rect& r, const Sprite& s, bool fillCenter, Color32 c) {
    float l = s.border[0], b = s.border[1], rt = s.border[2], t = s.border[3];
    // Left and right borders of 30 each in a width of 40 get the factor 40/60, so each is drawn
    // about 20 wide and the middle column vanishes. The texture coordinates stay unscaled, so the
    // whole border art is squeezed, not cropped.
    const float sx = (l + rt) > r.width && (l + rt) > 0 ? r.width / (l + rt) : 1.0f;
    const float sy = (b + t) > r.height && (b + t) > 0 ? r.height / (b + t) : 1.0f;
    const float xs[4] = {r.x, r.x + l * sx, r.x + r.width - rt * sx, r.x + r.width};
    const float ys[4] = {r.y, r.y + b * sy, r.y + r.height - t * sy, r.y + r.height};
    const float w = s.width > 0 ? s.width : 1, h = s.height > 0 ? s.height : 1;
    const float us[4] = {0, l / w, 1 - rt / w, 1};
    const float vs[4] = {1, 1 - b / h, t / h, 0};  // v grows downwards in the texture
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // Columns or rows with no extent are left out, such as the middle when the borders use
            // up the rectangle.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            mesh.AddQuad(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j + 1], us[i + 1], vs[j], c);
        }
    }
}

}  // namespace

void Image::BuildMesh(Mesh& mesh, const MeshContext& ctx) {
    Rect r = transform()->rect();
    const Color32 c = ToColor32(DrawColor());
    SpriteRef s = GetSprite();
    if (sprite.empty()) {
        if (cleared_) return;                                                  // a sprite that did not load
        mesh.AddQuad(r.x, r.y, r.x + r.width, r.y + r.height, 0, 0, 1, 1, c);  // a plain coloured rectangle
        return;
    }
    if (!s || !ctx.device) return;
    // Without borders both types fall through to the single quad below.
    const bool sliced = (type == Type::Sliced || type == Type::Tiled) && s->HasBorder();
    if (sliced) {
        // Rasterize at the native size on this screen so the borders keep their look.
        mesh.texture = ctx.device->Textures().Get(s->file, Pixels(s->width, ctx.pixelsPerUnit),
                                                  Pixels(s->height, ctx.pixelsPerUnit));
        if (mesh.texture) AddSliced(mesh, r, *s, fillCenter, c);
        return;
    }
    if (preserveAspect && s->width > 0 && s->height > 0 && r.width > 0 && r.height > 0) {
        const float aspect = s->width / s->height;
        // The side that is too long is cut and the spare space is split by the pivot. A 2:1 sprite
        // in 300x100 becomes 200 wide, and a pivot of 0.5 moves it right by 50.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * transform()->pivot.x;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * transform()->pivot.y;
            r.height = h;
        }
    }
    mesh.texture = ctx.device->Textures().Get(s->file, Pixels(r.width, ctx.pixelsPerUnit),
                                              Pixels(r.height, ctx.pixelsPerUnit));
    if (!mesh.texture) return;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    // The quad and its texture range are cut by the same share, so the sprite is uncovered rather
    // than squashed. At 0.25 from the left, a 200 wide quad keeps 50 units and u runs from 0 to
    // 0.25.
    if (type == Type::Filled) {
        const float a = std::clamp(fillAmount, 0.0f, 1.0f);
        if (a <= 0) return;
        if (fillMethod == FillMethod::Horizontal) {
            if (fillOrigin == 0) {
                x1 = x0 + r.width * a;
                u1 = a;
            } else {
                x0 = x1 - r.width * a;
                u0 = 1 - a;
            }
        } else {
            if (fillOrigin == 0) {
                y1 = y0 + r.height * a;
                // v0 belongs to the top edge, so filling from the bottom drops the upper part of
                // the texture: 0.25 keeps v from 0.75 to 1.
                v0 = 1 - a;
            } else {
                y0 = y1 - r.height * a;
                v1 = a;
            }
        }
    }
    mesh.AddQuad(x0, y0, x1, y1, u0, v0, u1, v1, c);
}

}  // namespace rt
