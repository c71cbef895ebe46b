/*
 * Opens one font file with two libraries: HarfBuzz finds, measures and places glyphs, and FreeType
 * draws them. They share the file's glyph indices, so an index from Shape can go straight to
 * Rasterise. HarfBuzz answers in font units, which are multiplied by scale_ and divided by
 * units_per_em to give ems. Has, Advance and Shape all pass characters through Substitute, so they
 * agree on what stands in for a missing Arabic form.
 */
#include "engine/text/typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <cmath>
#include <stdexcept>

namespace kivo {
namespace {

// Makes a C library's destroy function a unique_ptr deleter. It is not called for null, so Handles
// that were only partly filled when the constructor throws can still be destroyed.
template <auto Destroy>
struct Deleter {
  void operator()(auto* handle) const { Destroy(handle); }
};
template <class T, auto Destroy>
using Handle = std::unique_ptr<T, Deleter<Destroy>>;

bool IsArabicForm(char32_t c) { return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC); }

/// Fonts often leave out the isolated Arabic forms, which look just like the plain letters.
char32_t PlainLetterOfIsolatedForm(char32_t c) {
  // The forms lie in the letters' order, isolated first; this is how many each letter has (none for the gap).
  constexpr std::string_view kFormCounts =
      "12222424244444222244444444"
      "000000"
      "4444444224";
  char32_t form = 0xFE80;
  char32_t letter = 0x0621;
  // The seven letters before U+0628 have 1+2+2+2+2+4+2 = 15 forms, so its isolated form is 0xFE80
  // + 15 = U+FE8F. U+FE90, its next form, begins no letter and is returned unchanged.
  for (const char count : kFormCounts) {
    // Letters in the gap do not move `form` on, so without the test for '0' U+FED1 would give
    // U+063B, the first of the gap, instead of U+0641.
    if (form == c && count != '0') return letter;
    form += count - '0';
    ++letter;
  }
  return c;
}

}  // namespace

struct Typeface::Handles {
  // Members are destroyed last to first, so the face goes before its library; FT_Done_FreeType
  // frees the faces still open, and the face would then be freed twice.
  Handle<FT_LibraryRec_, FT_Done_FreeType> library;
  Handle<FT_FaceRec_, FT_Done_Face> face;
  Handle<hb_font_t, hb_font_destroy> font;
  float units_per_em = 1;

  hb_codepoint_t GlyphOf(char32_t c) const {
    hb_codepoint_t glyph = 0;
    // Glyph 0 is the font's picture for a missing character, so it doubles as "not found".
    return hb_font_get_nominal_glyph(font.get(), c, &glyph) ? glyph : 0;
  }
  char32_t Substitute(char32_t c) const { return IsArabicForm(c) && !GlyphOf(c) ? PlainLetterOfIsolatedForm(c) : c; }
};

Typeface::Typeface(const std::filesystem::path& file, float scale)
    : handles_(std::make_unique<Handles>()), scale_(scale) {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) == 0) handles_->library.reset(library);
  if (!library || FT_New_Face(library, file.c_str(), 0, &face) != 0) {
    throw std::runtime_error("Cannot read the font " + file.string());
  }
  handles_->face.reset(face);
  // The blob and the face may go at the end of the constructor, because HarfBuzz objects hold
  // counted references to what they are made from.
  const Handle<hb_blob_t, hb_blob_destroy> blob(hb_blob_create_from_file(file.c_str()));
  const Handle<hb_face_t, hb_face_destroy> shaping_face(hb_face_create(blob.get(), 0));
  handles_->font.reset(hb_font_create(shaping_face.get()));
  handles_->units_per_em = static_cast<float>(hb_face_get_upem(shaping_face.get()));
}

Typeface::~Typeface() = default;

bool Typeface::Has(char32_t character) const { return handles_->GlyphOf(handles_->Substitute(character)) != 0; }

float Typeface::Advance(char32_t character) const {
  // A character that the font lacks gets the advance of glyph 0.
  const hb_codepoint_t glyph = handles_->GlyphOf(handles_->Substitute(character));
  return static_cast<float>(hb_font_get_glyph_h_advance(handles_->font.get(), glyph)) * scale_ / handles_->units_per_em;
}

std::vector<ShapedGlyph> Typeface::Shape(std::u32string_view run) const {
  const Handle<hb_buffer_t, hb_buffer_destroy> owner(hb_buffer_create());
  hb_buffer_t* buffer = owner.get();
  hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
  // The index is passed as the cluster, which is how a caller finds the character behind a glyph.
  for (unsigned i = 0; i < run.size(); ++i) hb_buffer_add(buffer, handles_->Substitute(run[i]), i);
  hb_buffer_guess_segment_properties(buffer);
  if (hb_buffer_get_direction(buffer) != HB_DIRECTION_LTR) {
    // Joined and reordered already: the shaper must not do either again.
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, HB_SCRIPT_COMMON);
  }
  // Early readers should see every letter on its own.
  const hb_feature_t no_ligatures{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
  hb_shape(handles_->font.get(), buffer, &no_ligatures, 1);

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
  const auto to_ems = [&](hb_position_t units) { return static_cast<float>(units) * scale_ / handles_->units_per_em; };
  std::vector<ShapedGlyph> glyphs;
  glyphs.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    glyphs.push_back({infos[i].codepoint, infos[i].cluster, to_ems(positions[i].x_advance),
                      to_ems(positions[i].x_offset), to_ems(positions[i].y_offset)});
  }
  return glyphs;
}

GlyphBitmap Typeface::Rasterise(uint32_t glyph, int pixels_per_em) const {
  constexpr float kSubpixels = 64;
  constexpr FT_UInt kOnePixelPerPoint = 72;
  FT_Face face = handles_->face.get();
  // FreeType takes sizes in 64ths of a point, and at 72 dots per inch a point is a pixel: 32
  // pixels at scale 1 are 2048.
  const FT_F26Dot6 size = std::lround(static_cast<float>(pixels_per_em) * scale_ * kSubpixels);
  if (FT_Set_Char_Size(face, 0, size, kOnePixelPerPoint, kOnePixelPerPoint) != 0 ||
      FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
    // A failure looks the same as a glyph without ink: no width, no height and no coverage.
    return {};
  }
  const FT_Bitmap& source = face->glyph->bitmap;
  GlyphBitmap bitmap{static_cast<int>(source.width),
                     static_cast<int>(source.rows),
                     face->glyph->bitmap_left,
                     face->glyph->bitmap_top,
                     {}};
  // Copied row by row because a row in the source may be padded, its pitch being larger than its
  // width. The copy is needed at all because the next load reuses the face's glyph slot.
  for (ptrdiff_t row = 0; row < bitmap.Height; ++row) {
    const uint8_t* first = source.buffer + row * source.pitch;
    bitmap.Coverage.insert(bitmap.Coverage.end(), first, first + bitmap.Width);
  }
  return bitmap;
}

}  // namespace kivo
