#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kivo {

class Typeface;

/// A lettering style, named "Fonts/Regular" (the default), "Fonts/Bold" or "Fonts/Display". Each has every script.
class Font {
 public:
  /// The size at which advances and the line height are given.
  static constexpr int kBaseSize = 64;
  /// Tall enough for stacked Thai marks, and the same in every language so that one layout serves all.
  static constexpr int kLineHeight = 84;
  /// From the top of a line down to its baseline.
  static constexpr int kAscent = 63;

  Font() = default;
  /// Raises for an unknown name.
  explicit Font(std::string_view name);

  std::string_view Name() const;
  Font Bold() const;

  bool HasGlyph(char32_t character) const { return FaceFor(character) != nullptr; }
  /// At the base size, rounded up so that a measured text is never narrower than the drawn one. None without a glyph.
  std::optional<int> Advance(char32_t character) const;
  /// The first of the font's faces that has the character, if any.
  const Typeface* FaceFor(char32_t character) const;

  bool operator==(const Font&) const = default;

  /// The files that the fonts are made of, relative to the system's font folder.
  static std::vector<std::filesystem::path> Files();
  /// Reads those files from here, not from the package's "Fonts" folder. For tools, before any text is measured.
  static void SetFolder(std::filesystem::path folder);

 private:
  size_t family_ = 0;
};

}  // namespace kivo
