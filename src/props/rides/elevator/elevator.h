#pragma once

#include "core/audio/play_random_clip.h"
#include "core/util/range_float.h"
#include "world/surfaces/world_surface.h"
#include "world/touch/v_touch.h"

namespace kivo {

class BackButton;
class EffectObject;
class GlowInTheDark;
class MeshAnimator;
class RecordingManager;
class SceneObject;
class TouchInputParser;

/// The lift of a building with several floors: whatever stands in it travels to the floor whose button is pressed.
class Elevator : public WorldSurface {
 public:
  /// One per floor.
  struct Button {
    std::string SceneName;
    /// When set, the scene that is loaded for this floor in place of SceneName.
    std::string StandaloneSceneName;
    Ref<kivo::TouchInputParser> TouchParser;
    PlayRandomClip ButtonAudio;
    PlayRandomClip ButtonFailAudio;
    float FloorArrowAngle = 0;
    /// Frame 0 normal, 1 lit, 2 refused.
    Ref<MeshAnimator> animator;
    Ref<GlowInTheDark> Glow;

    void SetAnimatorFrame(int frame) const;
  };

  enum class MoveState { Idle, GoUp, GoDown, ComeUp, ComeDown };

  /// Camera x of each floor scene.
  static const OrderedMap<std::string, float>& ElevatorPositions();
  static inline int previousFloorIndex = 0;
  static inline int currentFloorIndex = 0;
  /// A trip is under way, from the press into the first frame of the next floor.
  static inline bool buttonWasPressed = false;

  /// A higher index is a higher floor.
  List<Button> Buttons;
  /// Open while its mover has moved.
  Ref<EffectObject> DoorMover;
  /// Open while its tappable is on.
  Ref<SceneObject> AnimatedDoor;
  List<Ref<SceneObject>> extraAnimatedDoors;
  List<Ref<kivo::TouchInputParser>> OtherMovers;
  float PostCloseDoorTime = 1;
  Ref<GameObject> floorArrow;
  float floorArrowSpeed = 1;
  bool shouldMoveVertically = false;
  List<Ref<GameObject>> verticalMoveTransforms;
  /// Local y of the slide's far end: the smaller below, the larger above.
  RangeFloat verticalMoveRange;
  /// Progress per second.
  float verticalMoveSpeed = 1;
  PlayRandomClip startMovingUp, startMovingDown, stopMovingUp, stopMovingDown;

  MoveState verticalMoveState = MoveState::Idle;
  float verticalMoveStartTime = 0;
  float verticalMoveProgress = 0;
  float buttonPressedTime = 0;
  bool isRecording = false;

  void OnReleaseButton(const VTouch& touch, bool insideTouchArea, Ref<kivo::TouchInputParser> parser);
  void OnRelease(int index);
  void BackButtonPressed();
  void OnStartRecord() { isRecording = true; }
  void OnStopRecord() { isRecording = false; }
  /// The container on the first child, where the travellers sit.
  Ref<ComponentContainer> GetSeat() const;
  void StartMoveElevatorVertically(bool isLeavingScene);

 protected:
  void OnValidate() override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void ManagedLateUpdate() override;

 private:
  Routine _PlayEffectsThenLoad();
  Routine LoadScene();
  Routine _OpenOnArrival();
  Routine _ReturnToNormalDelayed(int button);
  void TryUpdateFloorArrow();
  void TryMoveVertically();
  void SetReceiversBusy(bool busy);
  void StopArrival();
  List<Ref<SceneObject>> AnimatedDoors() const;

  StartedRoutine arrival_;
  Ref<kivo::BackButton> backButton;
  Ref<RecordingManager> recorder;
};

}  // namespace kivo
