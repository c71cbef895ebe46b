#pragma once

#include "core/audio/play_sound_loop.h"
#include "core/objects/component_container.h"

namespace kivo {

class Camera;
class TouchInputParser;
struct VTouch;

/// A handle dragged along a straight track, such as a lever that sets the speed of a ride; its value runs from 0 to 1.
class InputSlider : public ComponentContainer {
 public:
  enum class SliderDirection { None, Horizontal, Vertical };

  /// In the slider's own units, centred on it.
  float sliderLength = 1;
  Ref<GameObject> sliderHandle;
  SliderDirection direction = SliderDirection::None;
  PlaySoundLoop onMoveSound;
  Event<float> OnValueChanged;

  void MoveSlider(const VTouch& touch, bool insideTouchArea);
  void OnReleased();
  float GetSliderValue() const;
  void SetSliderValue(float value);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Announce();

  Ref<TouchInputParser> touchParser;
  Ref<Camera> cachedCamera;
  float sliderMin = 0;
  float sliderMax = 0;
  float sliderSizeOffset = 0;
};

}  // namespace kivo
