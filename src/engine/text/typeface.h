#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace kivo {

/// One glyph of a shaped run; lengths are in ems.
struct ShapedGlyph {
  uint32_t Index = 0;
  /// Position in the run of the character that it stands for.
  uint32_t Cluster = 0;
  float Advance = 0;
  float OffsetX = 0;
  float OffsetY = 0;
};

/// A glyph's coverage, top row first, and where its top left corner lies from the pen.
struct GlyphBitmap {
  int Width = 0;
  int Height = 0;
  int Left = 0;
  int Top = 0;
  std::vector<uint8_t> Coverage;
};

/// One font file: its characters, their shaping and their pictures.
class Typeface {
 public:
  /// `scale` evens out faces whose letters are large or small for their em. Raises when the file is no font.
  Typeface(const std::filesystem::path& file, float scale);
  ~Typeface();

  bool Has(char32_t character) const;
  /// In ems, without kerning.
  float Advance(char32_t character) const;
  /// Kerns a run that is already in visual order and places its marks.
  std::vector<ShapedGlyph> Shape(std::u32string_view run) const;
  GlyphBitmap Rasterise(uint32_t glyph, int pixels_per_em) const;

 private:
  struct Handles;
  std::unique_ptr<Handles> handles_;
  float scale_;
};

}  // namespace kivo
