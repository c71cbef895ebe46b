#include "engine/text/glyph_atlas.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "engine/graphics/gl/name.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/texture.h"
#include "engine/scene/application.h"
#include "engine/text/typeface.h"

namespace kivo {
namespace {

constexpr int kWidth = 2048;
/// The picture starts this high, and doubles as rows of glyphs fill it, up to the largest height.
constexpr int kFirstHeight = 128;
constexpr int kHeight = 1024;
/// Keeps neighbours from bleeding into each other in the smaller mipmaps.
constexpr int kGap = 6;
/// How many rows of the largest level are sent at once where nothing is kept.
constexpr int kNothingRows = 32;
constexpr float kItalicSlant = 0.2f;

/// White glyphs on nothing, of which only the coverage is kept and sent: a quarter of the bytes of a colour picture.
/// It makes its own mipmaps, only where glyphs were added, and rounds as the software driver does when it makes them.
/// Of each level it keeps the rows up to the last one that glyphs reach, as the rows fill from the first; the driver
/// holds the rest as nothing. It is only as high as the rows in use need, in powers of two, so that where a glyph lies
/// as a share of the height is exact at every height, and a glyph is drawn the same from a higher picture.
class GlyphPicture final : public Texture {
 public:
  GlyphPicture() {
    Mipmaps = true;
    LayOut(kFirstHeight);
  }

  int Width() const override { return kWidth; }
  int Height() const override { return height_; }

  /// Twice as high, each glyph on its texels; the smaller levels are made anew as it is sent whole.
  void Grow() {
    LayOut(height_ * 2);
    whole_ = true;
    Touch();
  }

  /// The coverage of one texel of the largest level. Tell `Edited` the area that changed.
  uint8_t& At(int x, int y) {
    levels_[0].Keep(y + 1);
    return levels_[0].texels[static_cast<size_t>(y) * kWidth + x];
  }

  void Edited(int x, int y, int width, int height) {
    const Area area{std::max(x, 0), std::max(y, 0), std::min(x + width, kWidth), std::min(y + height, kHeight)};
    if (area.left >= area.right || area.bottom >= area.top) return;
    Touch();
    edited_ = edited_ ? Area{std::min(edited_->left, area.left), std::min(edited_->bottom, area.bottom),
                             std::max(edited_->right, area.right), std::max(edited_->top, area.top)}
                      : area;
  }

  void Clear() {
    for (Level& level : levels_) level.texels = {};
    whole_ = true;
    Touch();
  }

 protected:
  void BindPixels() override {
    whole_ |= !name_.Exists() || FirstSent() != sent_from_;
    glBindTexture(GL_TEXTURE_2D, name_.Get());
    if (whole_ || edited_) Upload(whole_ ? Area{0, 0, kWidth, levels_[0].Rows()} : *edited_);
    whole_ = false;
    edited_.reset();
  }

 private:
  struct Area {
    int left, bottom, right, top;
  };
  struct Level {
    int width, height;
    /// The first rows; those after them hold nothing.
    std::vector<uint8_t> texels;

    int Rows() const { return static_cast<int>(texels.size() / static_cast<size_t>(width)); }
    void Keep(int rows) {
      if (rows > Rows()) texels.resize(static_cast<size_t>(width) * std::min(rows, height));
    }
  };

  /// The levels for a largest one of this height, which keeps its rows.
  void LayOut(int height) {
    height_ = height;
    std::vector<Level> levels;
    for (int width = kWidth;; width = std::max(width / 2, 1), height = std::max(height / 2, 1)) {
      levels.push_back({width, height, {}});
      if (width == 1 && height == 1) break;
    }
    if (!levels_.empty()) levels[0].texels = std::move(levels_[0].texels);
    levels_ = std::move(levels);
  }

  /// Makes the smaller levels over the area anew and sends it. A low-end device leaves out the largest levels.
  int FirstSent() const { return std::min(SizeLimit, static_cast<int>(levels_.size()) - 1); }

  void Upload(Area area) {
    const int first = sent_from_ = FirstSent();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (whole_) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<int>(levels_.size()) - 1 - first);
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    for (int index = 0; index < std::ssize(levels_); ++index) {
      Level& level = levels_[index];
      if (index > 0) {
        area = {area.left / 2, area.bottom / 2, std::min((area.right + 1) / 2, level.width),
                std::min((area.top + 1) / 2, level.height)};
        Shrink(levels_[index - 1], level, area);
      }
      if (index < first) continue;
      if (whole_) {
        SendWhole(level, index - first);
        continue;
      }
      glPixelStorei(GL_UNPACK_ROW_LENGTH, level.width);
      glTexSubImage2D(GL_TEXTURE_2D, index - first, area.left, area.bottom, area.right - area.left,
                      area.top - area.bottom, GL_RED, GL_UNSIGNED_BYTE,
                      level.texels.data() + static_cast<size_t>(area.bottom) * level.width + area.left);
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  }

  /// The rows kept, then nothing in the others, a few at a time.
  static void SendWhole(const Level& level, int index) {
    static const std::vector<uint8_t> nothing(static_cast<size_t>(kWidth) * kNothingRows);
    glTexImage2D(GL_TEXTURE_2D, index, GL_R8, level.width, level.height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    const int kept = level.Rows();
    if (kept > 0) {
      glTexSubImage2D(GL_TEXTURE_2D, index, 0, 0, level.width, kept, GL_RED, GL_UNSIGNED_BYTE, level.texels.data());
    }
    const int step = std::max(kNothingRows * kWidth / level.width, 1);
    for (int row = kept; row < level.height; row += step) {
      glTexSubImage2D(GL_TEXTURE_2D, index, 0, row, level.width, std::min(step, level.height - row), GL_RED,
                      GL_UNSIGNED_BYTE, nothing.data());
    }
  }

  /// Each pair along a row is averaged, then the two rows, each rounded up.
  static void Shrink(const Level& larger, Level& smaller, Area area) {
    const auto mean = [](int a, int b) { return (a + b + 1) / 2; };
    const int kept = larger.Rows();
    const auto at = [&](int x, int y) -> int {
      y = std::min(y, larger.height - 1);
      return y < kept ? larger.texels[static_cast<size_t>(y) * larger.width + std::min(x, larger.width - 1)] : 0;
    };
    smaller.Keep(area.top);
    for (int y = area.bottom; y < area.top; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        smaller.texels[static_cast<size_t>(y) * smaller.width + x] = static_cast<uint8_t>(
            mean(mean(at(2 * x, 2 * y), at(2 * x + 1, 2 * y)), mean(at(2 * x, 2 * y + 1), at(2 * x + 1, 2 * y + 1))));
      }
    }
  }

  std::vector<Level> levels_;
  int height_ = 0;
  bool whole_ = true;
  std::optional<Area> edited_;
  /// The level that the driver holds as its largest.
  int sent_from_ = -1;
  gl::Name name_{gl::Kind::Texture};
};

GlyphPicture& Picture() { return static_cast<GlyphPicture&>(*GlyphAtlas::GetTexture()); }

struct Cell {
  /// In ems, from the pen.
  Rect area;
  /// In the picture's texels.
  Rect texels;
};

std::map<std::pair<const Typeface*, uint32_t>, Cell> cells;
int generation = 0;
int next_x = kGap, row_y = kGap, row_height = 0;
/// The meshes handed to this frame's drawing. When the picture grows, the shares of its height that they sample are
/// halved, so that they still show their glyphs in this frame; later ones are made again.
[[clang::no_destroy]] std::vector<Ref<Mesh>> shown;
const PhaseHook kForgetShown(Phase::FrameEnd, [] { shown.clear(); });

void Grow() {
  Picture().Grow();
  for (const Ref<Mesh>& mesh : shown) {
    std::vector<Vector2> uv(mesh->Uv().begin(), mesh->Uv().end());
    for (Vector2& at : uv) at.y /= 2;
    mesh->SetUv(uv);
  }
}

void MakeRoom(int width, int height) {
  if (next_x + width + kGap > kWidth) {
    next_x = kGap;
    row_y += std::exchange(row_height, 0) + kGap;
  }
  if (row_y + height + kGap <= Picture().Height()) return;
  if (row_y + height + kGap <= kHeight) {
    while (row_y + height + kGap > Picture().Height()) Grow();
    return;
  }
  cells.clear();
  ++generation;
  next_x = row_y = kGap;
  row_height = 0;
  Picture().Clear();
}

Cell CellOf(const PlacedGlyph& glyph) {
  if (const auto known = cells.find({glyph.face, glyph.index}); known != cells.end()) return known->second;
  const GlyphBitmap bitmap = glyph.face->Rasterise(glyph.index, Font::kBaseSize);
  MakeRoom(bitmap.Width, bitmap.Height);
  GlyphPicture& picture = Picture();
  for (int y = 0; y < bitmap.Height; ++y) {
    for (int x = 0; x < bitmap.Width; ++x)
      picture.At(next_x + x, row_y + bitmap.Height - 1 - y) = bitmap.Coverage[y * bitmap.Width + x];
  }
  picture.Edited(next_x, row_y, bitmap.Width, bitmap.Height);
  // One empty pixel all round lets the edges fade out.
  const Vector2 size(bitmap.Width + 2, bitmap.Height + 2);
  const Cell cell{{Vector2(bitmap.Left - 1, bitmap.Top - bitmap.Height - 1) / Font::kBaseSize, size / Font::kBaseSize},
                  {Vector2(next_x - 1, row_y - 1), size}};
  next_x += bitmap.Width + kGap;
  row_height = Max(row_height, bitmap.Height);
  return cells[{glyph.face, glyph.index}] = cell;
}

}  // namespace

const Ref<Texture>& GlyphAtlas::GetTexture() {
  static const Ref<Texture> texture = MakeAsset<GlyphPicture>();
  return texture;
}

int GlyphAtlas::Generation() { return generation; }

int GlyphAtlas::Height() { return Picture().Height(); }

void GlyphAtlas::Shown(const Ref<Mesh>& mesh) {
  if (std::ranges::find(shown, mesh) == shown.end()) shown.push_back(mesh);
}

void GlyphAtlas::AddQuads(Mesh& mesh, const TextLayout& layout, Vector2 origin, float em) {
  // Every glyph finds its place first, as the picture may grow meanwhile.
  std::vector<Cell> found;
  for (int tries = 0; tries < 2 && found.size() < layout.glyphs.size(); ++tries) {
    const int started = generation;
    found.clear();
    for (const PlacedGlyph& glyph : layout.glyphs) {
      found.push_back(CellOf(glyph));
      // The picture was full and starts afresh: the glyphs found before are gone from it.
      if (generation != started) break;
    }
  }
  const Vector2 to_uv(1.0f / kWidth, 1.0f / static_cast<float>(Picture().Height()));
  for (size_t index = 0; index < found.size(); ++index) {
    const PlacedGlyph& glyph = layout.glyphs[index];
    const Cell& cell = found[index];
    const Vector2 pen = origin + glyph.position * em;
    const int first = mesh.VertexCount();
    mesh.AddQuad({pen + cell.area.Min() * em, cell.area.Size() * em},
                 {Multiply(cell.texels.Min(), to_uv), Multiply(cell.texels.Size(), to_uv)}, glyph.color);
    if (!glyph.italic) continue;
    List<Vector3> vertices = mesh.Vertices();
    for (int i = first; i < vertices.Count(); ++i) vertices[i].x += (vertices[i].y - pen.y) * kItalicSlant;
    mesh.SetVertices(vertices);
  }
}

}  // namespace kivo
