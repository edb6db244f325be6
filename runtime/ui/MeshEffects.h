#pragma once
// Mesh modifiers that ship with the toolkit: a drop shadow and an outline.
#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/render/Mesh.h"

namespace rt {

// Draws a copy of the graphic's mesh under it, moved by effectDistance, in effectColor.
class Shadow : public Component, public IMeshModifier {
    RT_COMPONENT(Shadow)
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};
    bool useGraphicAlpha = true;  // the copy fades with the graphic

    void ModifyMesh(Mesh& mesh) override;
    void Serialize(Fields& fields) override;

protected:
    // Prepends copies of the original vertices at each offset.
    void AddCopies(Mesh& mesh, const Vec2* offsets, int count) const;
};

// Four shadows around the graphic: an outline of effectDistance.
class Outline : public Shadow {
    RT_COMPONENT(Outline)
public:
    void ModifyMesh(Mesh& mesh) override;
};

}  // namespace rt
