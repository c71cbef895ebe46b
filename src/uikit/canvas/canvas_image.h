#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace kivo {

/// A picture of the interface layer in one colour: the colour of the renderer beside it.
class CanvasImage : public Component {
 public:
  Color color = Color::White();

  void SetColor(Color value);

 protected:
  void OnEnable() override { SetColor(color); }
};

}  // namespace kivo
