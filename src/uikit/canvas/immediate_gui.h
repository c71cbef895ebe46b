#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/list.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/text/font.h"

namespace kivo {

class OverlayPainter;

/// How a label of the immediate-mode interface is set.
struct GuiStyle {
  Font font;
  /// 0 is the skin's size.
  int fontSize = 0;
  /// Pixels below the text.
  int paddingBottom = 0;
  Color textColor = Color::White();
};

/// Labels drawn in rows each time the interface is drawn, laid out from the calls of one pass: rows of labels and
/// spaces in a column, in an area of pixels from the bottom left.
class ImmediateGui {
 public:
  static constexpr int kSkinFontSize = 16;

  /// One label as it was placed.
  struct PlacedLabel {
    std::string text;
    GuiStyle style;
    Rect rect;
  };

  /// Draws onto the painter at the end of each area, or only lays out without one.
  explicit ImmediateGui(OverlayPainter* painter = nullptr) : painter_(painter) {}

  /// The colour that labels take by default.
  Color contentColor = Color::White();
  /// The font of a style that names none.
  Font skinFont;

  void BeginArea(Rect area);
  void EndArea();
  void BeginVertical();
  void EndVertical();
  void BeginHorizontal(float width);
  void EndHorizontal();
  void Label(std::string_view text, const GuiStyle& style);
  void Space(float pixels);
  void FlexibleSpace();

  /// Everything placed since this was made.
  const List<PlacedLabel>& Placed() const { return placed_; }
  /// Whether every group and area opened was closed.
  bool IsBalanced() const { return depth_ == 0; }

  /// Set during the immediate-mode pass.
  static inline ImmediateGui* current = nullptr;

 private:
  struct Element {
    enum class Kind { Label, Space, Flexible } kind = Kind::Label;
    std::string text;
    GuiStyle style;
    float width = 0;
    float height = 0;
  };
  struct Row {
    float width = 0;
    bool flexibleFirst = false;
    List<Element> elements;
  };

  void LayOutArea();

  OverlayPainter* painter_;
  std::optional<Rect> area_;
  List<Row> rows_;
  bool in_row_ = false;
  int depth_ = 0;
  List<PlacedLabel> placed_;
};

}  // namespace kivo
