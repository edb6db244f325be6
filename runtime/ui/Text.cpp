#include "runtime/ui/Text.h"

#include <cmath>

#include "runtime/core/GameObject.h"
#include "runtime/core/Serialization.h"
#include "runtime/render/Font.h"
#include "runtime/render/RenderDevice.h"
#include "runtime/ui/SceneRenderer.h"

namespace rt {

void Text::Serialize(Fields& f) {
  Graphic::Serialize(f);
  f("text", text);
  f("font", font);
  f("fontSize", fontSize);
  f("alignment", alignment);
  f("horizontalOverflow", horizontalOverflow);
  f("lineSpacing", lineSpacing);
  f("resizeTextForBestFit", resizeTextForBestFit);
  f("resizeTextMinSize", resizeTextMinSize);
  f("resizeTextMaxSize", resizeTextMaxSize);
}

TextSettings Text::Settings(const MeshContext& ctx) {
  TextSettings st;
  st.face = FontLibrary::Instance().Find(font);  // empty: the default face
  st.fontSize = static_cast<float>(fontSize);
  st.alignment = alignment;
  st.wrap = horizontalOverflow == WrapMode::Wrap;
  st.lineSpacing = lineSpacing;
  st.bestFit = resizeTextForBestFit;
  st.minSize = static_cast<float>(resizeTextMinSize);
  st.maxSize = static_cast<float>(resizeTextMaxSize);
  st.color = ToColor32(DrawColor());
  const Rect r = transform()->rect();
  st.x0 = r.x;
  st.y0 = r.y;
  st.x1 = r.x + r.width;
  st.y1 = r.y + r.height;
  st.pixelsPerUnit = ctx.pixelsPerUnit;
  return st;
}

void Text::BuildMesh(Mesh& mesh, const MeshContext& ctx) {
  if (!ctx.device || text.empty()) return;
  const TextSettings st = Settings(ctx);
  if (!st.face) return;
  CacheKey key{text, font, fontSize, static_cast<int>(alignment), static_cast<int>(horizontalOverflow),
               resizeTextForBestFit ? 1 : 0, resizeTextMinSize, resizeTextMaxSize, lineSpacing,
               st.x0, st.y0, st.x1, st.y1, st.pixelsPerUnit,
               ctx.device->Glyphs().Generation(), ctx.device};
  if (!(key == key_)) {
    cached_.Clear();
    metrics_ = LayoutText(ctx.device->Glyphs(), text, st, cached_);
    key.generation = ctx.device->Glyphs().Generation();  // layout may have reset the pages
    key_ = std::move(key);
  }
  mesh = cached_;
  // Colour is not part of the layout: fades and tints only recolour.
  for (Vertex& v : mesh.vertices) v.color = st.color;
}

float Text::preferredWidth() {
  RenderDevice* device = SceneRenderer::CurrentDevice();
  if (!device || text.empty()) return 0;
  MeshContext ctx{device, device->PixelsPerUnit()};
  TextSettings st = Settings(ctx);
  st.wrap = false;
  st.bestFit = false;
  Mesh scratch;
  return LayoutText(device->Glyphs(), text, st, scratch).width;
}

float Text::preferredHeight() {
  RenderDevice* device = SceneRenderer::CurrentDevice();
  if (!device || text.empty()) return 0;
  MeshContext ctx{device, device->PixelsPerUnit()};
  TextSettings st = Settings(ctx);
  st.bestFit = false;
  Mesh scratch;
  return LayoutText(device->Glyphs(), text, st, scratch).height;
}

}  // namespace rt
