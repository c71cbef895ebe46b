/*
 * Turns a touch into a handle position along one axis, and that position into a value from 0 to 1.
 * Awake works out the ends of the track in world space; MoveSlider and SetSliderValue both place
 * the handle between them and then announce the value. The value is not stored but read back from
 * the handle's position.
 */
#include "interactions/triggers/input_slider.h"

#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(InputSlider, ComponentContainer, sliderLength, sliderHandle, direction, onMoveSound);
REGISTER_STATE(InputSlider, sliderMin, sliderMax, sliderSizeOffset);

void InputSlider::Awake() {
  ComponentContainer::Awake();
  cachedCamera = Camera::Main();
  touchParser = GetComponent<TouchInputParser>();
  const Ref<GameObject> self = GetObject();
  const float half = sliderLength / 2;
  if (direction == SliderDirection::Horizontal) {
    // The ends are world coordinates taken once, so moving the slider later does not move its
    // range. At x = 10 with length 4, unscaled and unrotated, they are 8 and 12.
    sliderMin = self->TransformPoint({-half, 0, 0}).x;
    sliderMax = self->TransformPoint({half, 0, 0}).x;
    const Ref<CollisionArea> handleArea = sliderHandle ? sliderHandle->GetComponent<CollisionArea>() : nullptr;
    if (handleArea) sliderSizeOffset = handleArea->GetBounds().Extents().x;
  } else {
    sliderMin = self->TransformPoint({0, -half, 0}).y;
    sliderMax = self->TransformPoint({0, half, 0}).y;
  }
}

void InputSlider::OnEnable() {
  ComponentContainer::OnEnable();
  if (!touchParser) return;
  // Pick is handled like a move, so the handle goes to the finger at first touch.
  for (auto* event : {&touchParser->OnPick, &touchParser->OnHold, &touchParser->OnMove}) {
    Subscribed.To(*event, this, &InputSlider::MoveSlider);
  }
  Subscribed.To(touchParser->OnRelease, this, &InputSlider::OnReleased);
}

void InputSlider::MoveSlider(const VTouch& touch, bool /*insideTouchArea*/) {
  // The camera may not have existed at Awake, so it is looked up again until found.
  if (!cachedCamera) cachedCamera = Camera::Main();
  if (!cachedCamera || !sliderHandle) return;
  const Vector3 point = cachedCamera->ScreenToWorldPoint(touch.Position);
  if (!onMoveSound.IsPlaying) onMoveSound.Play(0);
  const Vector3 at = sliderHandle->Position();
  switch (direction) {
    case SliderDirection::Vertical:
      sliderHandle->SetPosition(at.WithY(Clamp(point.y + sliderSizeOffset, sliderMin, sliderMax)));
      break;
    case SliderDirection::Horizontal:
      sliderHandle->SetPosition(at.WithX(Clamp(point.x + sliderSizeOffset, sliderMin, sliderMax)));
      break;
    case SliderDirection::None: break;
  }
  Announce();
}

void InputSlider::OnReleased() {
  // The handle rests, and so does its sound.
  onMoveSound.Stop();
}

float InputSlider::GetSliderValue() const {
  if (!sliderHandle) return 0;
  switch (direction) {
    // With ends 8 and 12, a handle at 11 reads (11 - 8) / 4 = 0.75.
    case SliderDirection::Vertical: return Clamp01(InverseLerp(sliderMin, sliderMax, sliderHandle->Position().y));
    case SliderDirection::Horizontal: return Clamp01(InverseLerp(sliderMin, sliderMax, sliderHandle->Position().x));
    case SliderDirection::None: break;
  }
  return 0;
}

void InputSlider::SetSliderValue(float value) {
  if (direction == SliderDirection::None || !sliderHandle) return;
  // The inverse of GetSliderValue: 0.75 gives 8 + 4 * 0.75 = 11. Values outside 0 to 1 end at the
  // nearer end.
  const float at = sliderMin + (sliderMax - sliderMin) * Clamp01(value);
  const Vector3 position = sliderHandle->Position();
  sliderHandle->SetPosition(direction == SliderDirection::Vertical ? position.WithY(at) : position.WithX(at));
  // Setting the value from code notifies listeners just as dragging does, so a handler that calls
  // SetSliderValue triggers another announcement.
  Announce();
}

void InputSlider::Announce() {
  if (!OnValueChanged.IsEmpty()) OnValueChanged(GetSliderValue());
}

}  // namespace kivo
