#pragma once
// The geometry every graphic builds before it is drawn, and the hook that may rewrite it.
#include <cstdint>
#include <vector>

#include "runtime/render/Color.h"

namespace rt {

class Texture;

// One vertex: position, colour, texture coordinate. The layout matches SDL_Vertex
// so the drawer can copy a whole batch at once.
struct Vertex {
    float x = 0, y = 0;
    Color32 color;
    float u = 0, v = 0;
};

// Triangles with one texture (none = solid colour). Positions are in canvas units
// relative to the graphic's pivot, y up; the drawer applies the object's world
// transform. Text meshes hold one quad (4 vertices, 6 indices) per visible glyph,
// in reading order, so an effect can address glyph k as vertices 4k..4k+3.
struct Mesh {
    // From index `firstIndex` on, triangles use `texture` (text whose glyphs sit on
    // several atlas pages). Empty: the whole mesh uses `texture`.
    struct TextureRun {
        int firstIndex = 0;
        Texture* texture = nullptr;
    };
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    Texture* texture = nullptr;
    std::vector<TextureRun> runs;

    void Clear() {
        vertices.clear();
        indices.clear();
        texture = nullptr;
        runs.clear();
    }
    bool Empty() const { return indices.empty(); }
    // Number of quads added with AddQuad; for text, the number of glyphs.
    int QuadCount() const { return static_cast<int>(vertices.size() / 4); }

    // Adds an axis-aligned quad from (x0,y0) to (x1,y1) with texture rect (u0,v0)-(u1,v1);
    // v0 is the texture's top edge, matching y1.
    void AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color32 c) {
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({x0, y1, c, u0, v0});
        vertices.push_back({x1, y1, c, u1, v0});
        vertices.push_back({x1, y0, c, u1, v1});
        vertices.push_back({x0, y0, c, u0, v1});
        const int idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        indices.insert(indices.end(), idx, idx + 6);
    }
};

// A component on the same object as a graphic that rewrites the graphic's mesh after
// it is built and before it is drawn (gradients, per-glyph alpha, shadows).
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(Mesh& mesh) = 0;
};

}  // namespace rt
