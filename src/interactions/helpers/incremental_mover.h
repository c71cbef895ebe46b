#pragma once

#include "core/util/range_float.h"
#include "engine/scene/component.h"

namespace kivo {

class HoldButton;

/// A platform or chair that goes up while one button is held and down while the other is.
class IncrementalMover : public Component {
 public:
  enum class DirectionY { None, Up, Down };

  /// Lowest and highest local y.
  RangeFloat positionRange;
  Ref<HoldButton> upButton;
  Ref<HoldButton> downButton;
  Ref<GameObject> moveTransform;
  float chairSpeed = 1;

  void SetDirection(DirectionY direction);

 protected:
  void OnEnable() override;

 private:
  void Update() override;
  void HoldUp() { SetDirection(DirectionY::Up); }
  void HoldDown() { SetDirection(DirectionY::Down); }
  void Release();

  DirectionY currentDirection = DirectionY::None;
  float speed = 0;
};

}  // namespace kivo
