#pragma once

#include "core/audio/play_random_clip.h"
#include "core/objects/component_container.h"
#include "engine/scene/routine.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_internal_cc.h"
#include "world/touch/v_touch.h"

namespace kivo {

class EffectObject;
class MeshAnimationAsset;
class MeshAnimator;
class TouchInputParser;

/// A safe with a row of digit buttons: while every button shows its secret digit the lock gives way to a door, and
/// what is inside comes within reach.
class NumberCombinationSafe : public ComponentContainer {
 public:
  static constexpr int DIGIT_COUNT = 10;

  /// The look of one digit: frame 0 resting, frame 1 pressed; the unlocked one while the whole code is right.
  struct NumberAnimations {
    Ref<MeshAnimationAsset> AnimationLocked;
    Ref<MeshAnimationAsset> AnimationUnlocked;
  };

  /// One digit button, described in the scene.
  class NumberButton : public Tracked {
   public:
    Ref<GameObject> button;
    int unlockNumber = 0;
    PlayRandomClip tapSound;
    Event<> OnIncrementNumber;
    Ref<NumberCombinationSafe> owner;
    Ref<TouchInputParser> touchInputParser;
    Ref<MeshAnimator> animator;
    int selectedNumber = 0;
    /// Subscribes to the button in the safe's own `Subscribed`, which ends with its disable.
    void Enable(const Ref<NumberCombinationSafe>& safe);
    void OnPick(const VTouch& touch, bool insideTouchArea);
    void OnRelease(const VTouch& touch, bool insideTouchArea);
    void UpdateAnimationAsset(bool isUnlocked);
    void Lock();
    void Unlock();
    int GetUnlockNumber() const { return unlockNumber; }
    int GetSelectedNumber() const { return selectedNumber; }
    /// Takes any number: the record checks what it hands over.
    void SetSelectedNumber(int number) { selectedNumber = number; }
  };

  /// The digits of the buttons, in button order.
  class SerializableNumberCombinationSafe : public SerializableInternalCC {
   public:
    DECLARE_KEPT_OBJECT_RECORD();

    /// The number of buttons when saved.
    int numberCount = 0;
    /// The digit of each button.
    List<int> numbers;
  };

  List<NumberAnimations> numberAnimations = List<NumberAnimations>(DIGIT_COUNT);
  List<NumberButton> buttons;
  /// `On` in the locked pose, `Off` with the lock opened.
  Ref<EffectObject> doorLock;
  /// `On` while open.
  Ref<EffectObject> door;
  Ref<ComponentContainer> contents;

  void OnIncrementNumber();
  void UpdateButtonGraphics(bool silently);
  bool IsUnlocked() const;

 protected:
  void OnValidate() override;
  void OnEnable() override;
  void Start() override;

 private:
  /// The compartment's local height while the safe is locked: far out of reach.
  static constexpr float kContentsLockedY = 100;

  Routine LockSafe(bool silently);
  Routine UnlockSafe(bool silently);
  void SetButtonsLocked(bool locked);
  void ShowLock(bool locked);
};

}  // namespace kivo
