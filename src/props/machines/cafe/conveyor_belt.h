#pragma once

#include "core/attaching/hook.h"
#include "core/audio/play_random_clip.h"
#include "core/audio/play_sound_loop.h"
#include "core/objects/component_container.h"
#include "interactions/movers/move_to_destination_animator.h"

namespace kivo {

class AnimationSwitcher;
class EffectObject;
class Item;
class MeshAnimator;
class PlaysetObject;
class WorldSurface;

/// A belt that carries what lies on it along its sections, forwards or backwards at three speeds, and round again;
/// its buttons speed it up, slow it down and stop it.
class ConveyorBelt : public ComponentContainer {
 public:
  class SerializableConveyorBelt;

  enum class SpeedEnum { None = 0, Slow = 1, Medium = 2, Fast = 3 };
  enum class MotionEnum { None = 0, Backward = -1, Forward = 1 };
  /// The axis along which a section's end is detected.
  enum class DirectionEnum { Right = 0, Left = 1, Up = 2, Down = 3, None = 4 };

  struct Section {
    Ref<GameObject> Start;
    Ref<GameObject> End;
    DirectionEnum ForwardDirection = DirectionEnum::None;
    DirectionEnum ReverseDirection = DirectionEnum::None;
    /// What rides here is attached to it; may be empty.
    Ref<WorldSurface> SectionSurface;
  };

  struct MovingObject {
    Ref<ComponentContainer> CC;
    int CurrentSectionIndex = 0;
  };

  /// World units a second, the speed of the moving-belt animations, and what a speed adds to the loop's pitch.
  static float Velocity(SpeedEnum speed);
  static float AnimationSpeed(SpeedEnum speed);
  static float PitchAddition(SpeedEnum speed);

  List<Ref<EffectObject>> speedUpButtons;
  List<Ref<EffectObject>> speedDownButtons;
  List<Ref<EffectObject>> stopButtons;
  /// Entries may be empty.
  List<Ref<MeshAnimator>> onMoveAnimators;
  Ref<GameObject> loopStartTransform;
  Ref<GameObject> loopEndTransform;
  PlayRandomClip ButtonTapSound;
  PlayRandomClip TurnOnSound;
  PlayRandomClip TurnOffSound;
  /// While moving forward, and backward.
  PlaySoundLoop OnMoveSoundLeft;
  PlaySoundLoop OnMoveSoundRight;
  List<Section> sections;

  List<Ref<AnimationSwitcher>> speedUpButtonSwitchers;
  List<Ref<AnimationSwitcher>> speedDownButtonSwitchers;
  SpeedEnum currentSpeed = SpeedEnum::None;
  MotionEnum motion = MotionEnum::Forward;
  bool hasPower = true;
  bool moving = false;
  List<MovingObject> objectsMovingSection;
  float baseBeltSoundPitch = 1;

  void SpeedUp();
  void SpeedDown();
  void Stop(bool silently, bool remotely);
  void TogglePower(bool powerOn, bool silent);
  void StartedMoving();
  void StoppedMoving(bool silent);
  void OnAttachPost(Ref<ComponentContainer> attacher);
  void OnDetachPost(Ref<ComponentContainer> detacher);
  void StartMovingPostBounce(Ref<PlaysetObject> po);
  /// The index of the first section whose surface holds the thing, or -1.
  int FindSection(const Ref<ComponentContainer>& thing) const;
  void ObjectReachedDestination(MovingObject& obj);

  void ManagedUpdate() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  /// A speed button on the side that runs this way.
  void Press(MotionEnum side);
  /// The speed from its side's switchers, and a tap sound for each.
  void TapSwitchers(const List<Ref<AnimationSwitcher>>& switchers, bool instant);
  void SwitchAllInstant(int index);
  const List<Ref<AnimationSwitcher>>& RunningSwitchers() const;
  void StopAnimators();
  /// The bottom of a carried thing's ground box below its origin.
  static float BottomOffset(const Ref<ComponentContainer>& thing);
  void Carry(MovingObject& obj);
};

/// The robot café's wall socket: the belt runs while its plug hangs here, and the radios go quiet when it is pulled.
class RobotCafePowerController : public Hook {
 public:
  /// The frame of a radio that means off.
  static constexpr int RADIO_CHANNEL_OFF = 4;

  struct RadioToggle {
    /// Its step tappable picks the channel.
    Ref<Item> Radio;
    int DefaultIndex = 0;
  };

  Ref<ConveyorBelt> conveyorBelt;
  PlayRandomClip turnOnSound;
  PlayRandomClip turnOffSound;
  List<RadioToggle> radiosToToggle;
  /// Their renderers show the unpowered look.
  List<Ref<GameObject>> offStateScreens;

  void HangObject(Ref<ComponentContainer> newObject) override;
  void UnhangObject(Ref<ComponentContainer> obj) override;

 protected:
  void Start() override;

 private:
  void ShowOffScreens(bool shown);
};

/// The bank's x-ray belt, whose warning light blinks while something rides through its scanner.
class XRayConveyorBelt : public MoveToDestinationAnimator {
 public:
  float WarningLightBlinkRate = 0.5f;
  Ref<GameObject> WarningLightOverlay;
  float WarningLightSwitchedAt = 0;
  bool IsXRayScannerActive = false;

  void ManagedUpdate() override;
  void OnObjectsInsideTriggerAreaChanged(int numOfObjects) override;
};

}  // namespace kivo
