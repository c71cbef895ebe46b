#pragma once

#include "characters/rig/face_expression.h"
#include "engine/scene/behaviour.h"
#include "frontend/gates/parental_lock_keypad.h"

namespace kivo {

class CanvasLabel;
class Character;
class TouchInputParser;
struct VTouch;

/// A touch area that shows nothing of its own: five quick taps open a popup with the device id, for support, and copy
/// the id to the clipboard.
class SecretSupportButton : public Behaviour {
 public:
  static constexpr float TAP_FREQUENCE = 1.0f;

  Ref<GameObject> PopupObject;
  Ref<CanvasLabel> DeviceIDText;
  Ref<TouchInputParser> touchParser;
  int successfulTapCount = 0;
  float lastTapTimestamp = -1000;

  void OnRelease(const VTouch& touch, bool insideTouchArea);

 protected:
  void OnEnable() override;
};

/// Shows the keypad gate of a test scene again and again, and logs each change of its state.
class TestParentalLock : public Behaviour, public ParentalLockKeypad::IStateChangeListener {
 public:
  Ref<ParentalLockKeypad> _parentalLock;
  float _hideTime = 0;

  void ParentalLockAfterStateChange(ParentalLockKeypad::State from, ParentalLockKeypad::State to) override;

 protected:
  void Start() override;
  void Update() override;
};

/// In a test scene, turns the characters near it between a face with raised hands and a neutral one.
class FacialExpressionTester : public Behaviour {
 public:
  FaceExpressionEnum expression = FaceExpressionEnum::Happy;
  float maxDistance = 10;
  float interval = 2;
  List<Ref<Character>> characters;
  float timer = 0;
  bool armsAreUp = false;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace kivo
