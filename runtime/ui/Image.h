#pragma once
// A sprite (or a plain colour) in a rectangle: simple, 9-slice or filled.
#include <string>

#include "runtime/render/Sprite.h"
#include "runtime/ui/Graphic.h"

namespace rt {

// Draws a sprite named by reference ("Atlas/Common:btn_blue" or "Image/Some/Path").
// No reference: a rectangle of `color`. A reference that resolves to nothing draws
// nothing (the library has logged the path).
class Image : public Graphic {
    RT_COMPONENT(Image)
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1 };

    std::string sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // 0 from left/bottom, 1 from right/top
    float fillAmount = 1.0f;

    // The resolved sprite (nullptr when the reference is empty or missing).
    SpriteRef GetSprite();
    void SetSprite(const std::string& reference) { sprite = reference; }
    // Sets a sprite that was loaded elsewhere (the game's resource manager). A null sprite
    // (it failed to load) draws nothing rather than a blank rectangle.
    void SetSprite(SpriteRef s);
    // Sizes the rectangle to the sprite's native size.
    void SetNativeSize();

    void Serialize(Fields& fields) override;

protected:
    void BuildMesh(Mesh& mesh, const MeshContext& context) override;

private:
    SpriteRef resolved_;
    std::string resolvedFor_;
    bool resolvedOnce_ = false;
    bool cleared_ = false;  // SetSprite(nullptr): nothing to draw until a sprite is set
};

}  // namespace rt
