#pragma once

#include <string>

#include "engine/math/color.h"
#include "uikit/canvas/canvas_graphic.h"

namespace kivo {

class TextMesh;

/// A line of text of the interface layer: it writes into the text beside it and wraps at its rectangle's width.
class CanvasLabel : public Component {
 public:
  std::string text;
  Color color = Color::White();
  /// Wraps at the width of the rectangle beside it, when there is one.
  bool wrap = true;
  /// Lines past this many are cut off and end in an ellipsis; 0 keeps them all.
  int maxLines = 0;

  const std::string& Text() const { return text; }
  void SetText(std::string value);
  void SetColor(Color value);
  /// The text as shown, cut to `maxLines`.
  std::string Shown() const;

 protected:
  void OnEnable() override;
  void LateUpdate() override { Refresh(); }

 private:
  void Refresh();
};

/// A frame drawn around an element's rectangle, as a selection mark: invisible while its colour is clear.
class CanvasOutline : public CanvasGraphic {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  /// The frame's width in units, outside the rectangle.
  float effectDistance = 0.06f;

  void SetEffectColor(Color value);

 protected:
  void OnPopulateMesh(Mesh& geometry) override;
};

}  // namespace kivo
