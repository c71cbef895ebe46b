#include "engine/text/glyph_atlas.h"

#include <map>

#include "engine/graphics/mesh.h"
#include "engine/graphics/texture.h"
#include "engine/text/typeface.h"

namespace kivo {
namespace {

constexpr int kWidth = 2048;
constexpr int kHeight = 1024;
/// Keeps neighbours from bleeding into each other in the smaller mipmaps.
constexpr int kGap = 6;
constexpr float kItalicSlant = 0.2f;
constexpr Color32 kNothing(255, 255, 255, 0);

struct Cell {
  /// In ems, from the pen.
  Rect area;
  Rect uv;
};

std::map<std::pair<const Typeface*, uint32_t>, Cell> cells;
int generation = 0;
int next_x = kGap, row_y = kGap, row_height = 0;

void MakeRoom(int width, int height) {
  if (next_x + width + kGap > kWidth) {
    next_x = kGap;
    row_y += std::exchange(row_height, 0) + kGap;
  }
  if (row_y + height + kGap <= kHeight) return;
  cells.clear();
  ++generation;
  next_x = row_y = kGap;
  row_height = 0;
  GlyphAtlas::GetTexture()->EditImage() = Image(kWidth, kHeight, kNothing);
}

const Cell& CellOf(const PlacedGlyph& glyph) {
  if (const auto known = cells.find({glyph.face, glyph.index}); known != cells.end()) return known->second;
  const GlyphBitmap bitmap = glyph.face->Rasterise(glyph.index, Font::kBaseSize);
  MakeRoom(bitmap.Width, bitmap.Height);
  Image& image = GlyphAtlas::GetTexture()->EditArea(next_x, row_y, bitmap.Width, bitmap.Height);
  for (int y = 0; y < bitmap.Height; ++y) {
    for (int x = 0; x < bitmap.Width; ++x)
      image.At(next_x + x, row_y + bitmap.Height - 1 - y).a = bitmap.Coverage[y * bitmap.Width + x];
  }
  // One empty pixel all round lets the edges fade out.
  const Vector2 size(bitmap.Width + 2, bitmap.Height + 2), to_uv(1.0f / kWidth, 1.0f / kHeight);
  const Cell cell{{Vector2(bitmap.Left - 1, bitmap.Top - bitmap.Height - 1) / Font::kBaseSize, size / Font::kBaseSize},
                  {Multiply(Vector2(next_x - 1, row_y - 1), to_uv), Multiply(size, to_uv)}};
  next_x += bitmap.Width + kGap;
  row_height = Max(row_height, bitmap.Height);
  return cells[{glyph.face, glyph.index}] = cell;
}

}  // namespace

const Ref<Texture>& GlyphAtlas::GetTexture() {
  static const Ref<Texture> texture = [] {
    const Ref<Texture> made = MakeAsset<Texture>(kWidth, kHeight, kNothing);
    made->Mipmaps = true;
    return made;
  }();
  return texture;
}

int GlyphAtlas::Generation() { return generation; }

void GlyphAtlas::AddQuads(Mesh& mesh, const TextLayout& layout, Vector2 origin, float em) {
  for (const PlacedGlyph& glyph : layout.glyphs) {
    const Cell& cell = CellOf(glyph);
    const Vector2 pen = origin + glyph.position * em;
    const int first = mesh.VertexCount();
    mesh.AddQuad({pen + cell.area.Min() * em, cell.area.Size() * em}, cell.uv, glyph.color);
    if (!glyph.italic) continue;
    List<Vector3> vertices = mesh.Vertices();
    for (int i = first; i < vertices.Count(); ++i) vertices[i].x += (vertices[i].y - pen.y) * kItalicSlant;
    mesh.SetVertices(vertices);
  }
}

}  // namespace kivo
