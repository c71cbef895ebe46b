#pragma once

#include "engine/animation/animation_curve.h"
#include "world/event_areas/event_area_base.h"

namespace kivo {

class EffectObject;

/// A goal at one end of the rink that sinks into the ice at the push of a button and rises again: a flap in the ice
/// opens and shuts as it passes, and whatever stands free in its way is pushed aside.
class HockeyGoalController : public EventAreaBase {
 public:
  enum class leftOrRightEnum { left, right };
  /// How far a pushed thing goes, in world units.
  static constexpr float kPushDistance = 2;

  Ref<EffectObject> button;
  leftOrRightEnum goalPosition = leftOrRightEnum::left;
  Ref<GameObject> hatch;
  AnimationCurve hatchCurve;
  AnimationCurve objectsCurve;
  Vector2 openPosition;
  float moveTime = 1;
  Ref<GameObject> movingGoal;
  Ref<GameObject> movingGoalBack;
  Ref<GameObject> staticGoalFront;
  Ref<GameObject> staticGoalBack;

  Vector2 closedPosition;
  float movingUpTimer = 1;
  float movingDownTimer = 1;
  float objectTimer = 1;
  List<Ref<PlaysetObject>> objectsInArea;
  List<Ref<PlaysetObject>> objectsToMove;
  List<Vector2> objectPositions;

  void LowerGoal(bool silently, bool remotely);
  void RiseUpGoal(bool silently, bool remotely);
  void EnterEvent(Ref<PlaysetObject> po) override;
  void ExitEvent(Ref<PlaysetObject> po) override;
  void RemoveFromObjectsInArea(Ref<PlaysetObject> po);

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void Update() override;
  void StartMove();
  void MoveHatch(float& movingTimer);
  void PushObjects(float t);
  void ReleasePushed();

  static void ShowPieces(const Ref<GameObject>& front, const Ref<GameObject>& back, bool shown);

  /// What is in the area leaves it when it is destroyed.
  Subscriptions inAreaEnds_;
};

}  // namespace kivo
