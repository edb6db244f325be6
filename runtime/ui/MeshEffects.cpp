/*
 * Rewrites a graphic's mesh in place so that tinted copies sit under it. ModifyMesh turns
 * effectDistance into one offset for a shadow or four for an outline, and AddCopies does the rest.
 * Vertices, indices and texture runs refer to each other by position, so they are rebuilt
 * together.
 */
#include "runtime/ui/MeshEffects.h"

#include <vector>

#include "runtime/core/Serialization.h"
#include "runtime/render/Color.h"

namespace rt {

void Shadow::Serialize(Fields& f) {
    f("effectColor", effectColor);
    f("effectDistance", effectDistance);
    f("useGraphicAlpha", useGraphicAlpha);
}

void Shadow::AddCopies(Mesh& mesh, const Vec2* offsets, int count) const {
    // An empty mesh or a count of zero stays untouched; `offsets` must hold `count` entries.
    const size_t n = mesh.vertices.size();
    if (n == 0 || count <= 0) return;
    const Color32 c = ToColor32(effectColor);
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(n * static_cast<size_t>(count + 1));
    indices.reserve(mesh.indices.size() * static_cast<size_t>(count + 1));
    // The copies come first so they are drawn beneath; texture runs shift with them.
    for (int k = 0; k < count; ++k) {
        const int base = static_cast<int>(vertices.size());
        for (const Vertex& v : mesh.vertices) {
            Vertex s = v;
            s.x += offsets[k].x;
            s.y += offsets[k].y;
            // The effect color replaces the vertex color. The alphas multiply with rounding: 128
            // and 128 give 16511 / 255 = 64.
            s.color = {c.r, c.g, c.b,
                       static_cast<std::uint8_t>(
                           useGraphicAlpha ? (static_cast<int>(c.a) * v.color.a + 127) / 255 : c.a)};
            vertices.push_back(s);
        }
        for (int i : mesh.indices) indices.push_back(base + i);
    }
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
    for (int i : mesh.indices) indices.push_back(base + i);
    if (!mesh.runs.empty()) {
        // Each copy repeats the runs of the original, shifted by the indices before it.
        const int per = static_cast<int>(mesh.indices.size());
        std::vector<Mesh::TextureRun> runs;
        for (int k = 0; k <= count; ++k) {
            // With 6 indices per copy, a run at index 0 repeats at 6.
            for (const auto& r : mesh.runs) runs.push_back({r.firstIndex + k * per, r.texture});
        }
        mesh.runs = std::move(runs);
    }
    mesh.vertices = std::move(vertices);
    mesh.indices = std::move(indices);
}

void Shadow::ModifyMesh(Mesh& mesh) {
    AddCopies(mesh, &effectDistance, 1);
}

void Outline::ModifyMesh(Mesh& mesh) {
    const Vec2 d = effectDistance;
    // A distance of (1, -1) gives (1, -1), (1, 1), (-1, -1) and (-1, 1).
    const Vec2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    AddCopies(mesh, offsets, 4);
}

}  // namespace rt
