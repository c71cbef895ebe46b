#pragma once

#include <string>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace kivo {

class TextMesh;

/// One text field of a parental gate: a text in a rectangle, set at the largest size that fits it.
class GateText : public Component {
 public:
  /// The text on the same object.
  Ref<TextMesh> text;
  /// Of the field, in world units, centred on the object.
  Vector2 size{4, 1};
  /// Whether the field fits its text by itself; the gate switches this off and fits the text itself.
  bool resizeTextForBestFit = true;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 64;

  /// The rectangle in the units of font sizes, in which the text is fitted and broken into lines.
  Vector2 RectInFontUnits() const;
  /// Sets the text as it stands.
  void SetText(const std::string& value);
  const std::string& Text() const;
  void SetFontSize(int fontSize);

 protected:
  void OnValidate() override;
};

}  // namespace kivo
