/*
 * Finds, for a character, the first typeface of a font family that has it. A Font is only an index
 * into kFamilies; each family lists its faces in order of preference, and each face leads to a
 * file and a scale. FaceFor walks that list and lets Open load faces as it reaches them, and the
 * loaded ones are shared by all fonts.
 */
#include "engine/text/font.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/data/resources.h"
#include "engine/text/typeface.h"

namespace kivo {
namespace {

// The values index kFaceFiles and the open faces, so a new face needs its row at the same place,
// with kFaceCount kept last.
enum Face : size_t { kLatin, kLatinBold, kRound, kArabic, kArabicBold, kThai, kThaiBold, kEastAsian, kFaceCount };

struct FaceFile {
  std::string_view path;
  float scale;
};

constexpr std::array<FaceFile, kFaceCount> kFaceFiles{{
    {"truetype/quicksand/Quicksand-Medium.ttf", 1.0f},
    {"truetype/quicksand/Quicksand-Bold.ttf", 1.0f},
    {"truetype/comfortaa/Comfortaa-Bold.ttf", 0.92f},
    {"opentype/lemonada/Lemonada-Regular.otf", 0.82f},
    {"opentype/lemonada/Lemonada-SemiBold.otf", 0.82f},
    {"opentype/tlwg/Loma.otf", 1.0f},
    {"opentype/tlwg/Loma-Bold.otf", 1.0f},
    {"truetype/wqy/wqy-microhei.ttc", 0.95f},
}};

struct Family {
  std::string_view name;
  /// In the order in which they are asked for a character.
  std::array<Face, 5> faces;
  // An index into kFamilies, not a Face. Regular leads to 1; Bold and Display lead to themselves,
  // so asking for bold twice changes nothing.
  size_t bold;
};

// Fonts/Regular stays first, as a default Font has index 0.
constexpr std::array<Family, 3> kFamilies{{
    {"Fonts/Regular", {kLatin, kRound, kArabic, kThai, kEastAsian}, 1},
    {"Fonts/Bold", {kLatinBold, kRound, kArabicBold, kThaiBold, kEastAsian}, 1},
    {"Fonts/Display", {kRound, kLatinBold, kArabicBold, kThaiBold, kEastAsian}, 2},
}};

// Looked at only when a face is opened; faces already open stay as they are.
std::filesystem::path folder_override;

/// Faces open on first need: most players never need the large East Asian one.
const Typeface& Open(Face face) {
  static std::array<std::unique_ptr<Typeface>, kFaceCount> open;
  if (!open[face]) {
    const std::filesystem::path file = kFaceFiles[face].path;
    // The package carries its own copies, unless a tool has said otherwise.
    const std::filesystem::path folder = folder_override.empty() ? Resources::Folder() / "Fonts" : folder_override;
    open[face] = std::make_unique<Typeface>(folder / file, kFaceFiles[face].scale);
  }
  return *open[face];
}

}  // namespace

// An unknown name finds the end, which gives 3, the size of the table, and raises.
Font::Font(std::string_view name) : family_(std::ranges::find(kFamilies, name, &Family::name) - kFamilies.begin()) {
  if (family_ == kFamilies.size()) {
    throw std::invalid_argument("No font '" + std::string(name) +
                                "'; there are Fonts/Regular, Fonts/Bold and Fonts/Display");
  }
}

std::string_view Font::Name() const { return kFamilies[family_].name; }

Font Font::Bold() const { return Font(kFamilies[kFamilies[family_].bold].name); }

std::optional<int> Font::Advance(char32_t character) const {
  const Typeface* face = FaceFor(character);
  if (!face) return std::nullopt;
  // An advance of 0.51 gives 32.64 at the base size of 64, and so 33.
  return static_cast<int>(std::ceil(face->Advance(character) * kBaseSize));
}

const Typeface* Font::FaceFor(char32_t character) const {
  if (character < U' ') return nullptr;
  // A character that no face has opens all five on the way, the East Asian one included.
  for (const Face face : kFamilies[family_].faces) {
    if (const Typeface& typeface = Open(face); typeface.Has(character)) return &typeface;
  }
  return nullptr;
}

std::vector<std::filesystem::path> Font::Files() {
  std::vector<std::filesystem::path> files;
  for (const FaceFile& face : kFaceFiles) files.emplace_back(face.path);
  return files;
}

void Font::SetFolder(std::filesystem::path folder) { folder_override = std::move(folder); }

}  // namespace kivo
