/*
 * Runs a goal's sinking and rising from two button events, with three timers that go from 0 to 1
 * over moveTime and rest at 1. The area's callbacks keep a list of what is in it; a switch starts
 * one direction's timer and copies that list with its positions. Update then moves the hatch and
 * pushes the copied things from those stored positions. The end of a rise swaps the moving pieces
 * for the standing ones, and the end of a push lets go of the things.
 */
#include "props/rides/ski/hockey_goal_controller.h"

#include "core/playset_object/playset_object.h"
#include "engine/data/register.h"
#include "engine/graphics/renderer.h"
#include "interactions/tappables/effect_object.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(HockeyGoalController, EventAreaBase, button, goalPosition, hatch, hatchCurve, objectsCurve,
                   openPosition, moveTime, movingGoal, movingGoalBack, staticGoalFront, staticGoalBack);
REGISTER_STATE(HockeyGoalController, closedPosition, movingUpTimer, movingDownTimer, objectTimer, objectsInArea,
               objectsToMove, objectPositions);

void HockeyGoalController::ShowPieces(const Ref<GameObject>& front, const Ref<GameObject>& back, bool shown) {
  for (const Ref<GameObject>& piece : {front, back}) {
    if (!piece) continue;
    // Renderers are switched and not the objects, so the pieces keep their active state while
    // unseen; inactive children are switched too.
    for (const Ref<Renderer>& renderer : piece->GetComponentsInChildren<Renderer>(Inactive::Include)) {
      renderer->SetEnabled(shown);
    }
  }
}

void HockeyGoalController::Start() {
  if (hatch) closedPosition = hatch->LocalPosition().XY();
  movingUpTimer = movingDownTimer = objectTimer = 1;
  ShowPieces(movingGoal, movingGoalBack, false);
}

void HockeyGoalController::OnEnable() {
  if (button) {
    Subscribed.To(button->Tappable.OnTurnedOn, this, &HockeyGoalController::LowerGoal);
    Subscribed.To(button->Tappable.OnTurnedOff, this, &HockeyGoalController::RiseUpGoal);
  }
  EventAreaBase::OnEnable();
}

void HockeyGoalController::EnterEvent(Ref<PlaysetObject> po) {
  EventAreaBase::EnterEvent(po);
  // A second entry is ignored, so one removal is enough and the destroy handler is hooked only for
  // a new entry.
  if (!po || objectsInArea.Contains(po)) return;
  objectsInArea.Add(po);
  inAreaEnds_.For(po.Get(), po->OnDestroyDelegate, this, &HockeyGoalController::RemoveFromObjectsInArea);
}

void HockeyGoalController::ExitEvent(Ref<PlaysetObject> po) {
  EventAreaBase::ExitEvent(po);
  if (!po || !objectsInArea.Contains(po)) return;
  objectsInArea.Remove(po);
  inAreaEnds_.End(po.Get());
}

void HockeyGoalController::RemoveFromObjectsInArea(Ref<PlaysetObject> po) {
  if (objectsInArea.Contains(po)) objectsInArea.Remove(po);
}

void HockeyGoalController::ReleasePushed() {
  for (const Ref<PlaysetObject>& po : objectsToMove) {
    if (!po) continue;
    po->Falling = false;
    if (po->TouchParser) po->TouchParser->TouchBusy = false;
  }
  objectsToMove.clear();
  objectPositions.clear();
}

void HockeyGoalController::StartMove() {
  // A switch in the middle of a move lets go of what the last one was pushing, so nothing stays stuck.
  ReleasePushed();
  objectTimer = 0;
  // Both lists are filled together and skip the same nulls, because PushObjects pairs them by
  // index. Things that enter later are not part of this push.
  for (const Ref<PlaysetObject>& po : objectsInArea) {
    if (!po) continue;
    objectsToMove.Add(po);
    objectPositions.Add(po->GetObject()->Position().XY());
  }
}

void HockeyGoalController::LowerGoal(bool /*silently*/, bool /*remotely*/) {
  ShowPieces(staticGoalFront, staticGoalBack, false);
  ShowPieces(movingGoal, movingGoalBack, true);
  // Only one direction runs at a time: a rise cut short must not put the standing pieces back.
  movingUpTimer = 1;
  movingDownTimer = 0;
  StartMove();
}

void HockeyGoalController::RiseUpGoal(bool /*silently*/, bool /*remotely*/) {
  ShowPieces(movingGoal, movingGoalBack, true);
  movingDownTimer = 1;
  movingUpTimer = 0;
  StartMove();
}

void HockeyGoalController::MoveHatch(float& movingTimer) {
  // The timer advances even without a hatch, since Update needs it to reach 1 before it swaps the
  // pieces. With moveTime 2, a frame of 0.5 seconds adds 0.25.
  movingTimer += Time::Delta() / moveTime;
  if (!hatch) return;
  const Vector2 at = Lerp(closedPosition, openPosition, hatchCurve.Evaluate(movingTimer));
  hatch->SetLocalPosition({at.x, at.y, 0});
}

void HockeyGoalController::PushObjects(float t) {
  const Vector2 direction(goalPosition == leftOrRightEnum::right ? -1.0f : 1.0f, 0);
  for (int i = 0; i < objectsToMove.Count(); ++i) {
    const Ref<PlaysetObject>& po = objectsToMove[i];
    if (!po) continue;
    po->Falling = true;
    if (po->TouchParser) po->TouchParser->TouchBusy = true;
    // Only what stands free is pushed: what is held, hung or put inside stays with its holder.
    if (po->GetObject()->Parent()) continue;
    // Worked out from the stored start, not the present place, so frames do not add up: for a
    // right goal, a start x of 5 and a curve value of 0.5 give 5 - 2 * 0.5 = 4.
    const Vector2 start = objectPositions[i];
    const Vector2 to = LerpUnclamped(start, start + direction * kPushDistance, objectsCurve.Evaluate(t));
    po->GetObject()->SetPosition({to.x, to.y, 0});
  }
  if (t < 1) return;
  // The loop walks objectsToMove while entries leave objectsInArea, so the list being walked does
  // not change under it.
  for (const Ref<PlaysetObject>& po : objectsToMove) {
    if (!po) continue;
    po->Falling = false;
    if (po->TouchParser) po->TouchParser->TouchBusy = false;
    RemoveFromObjectsInArea(po);
  }
  objectsToMove.clear();
  objectPositions.clear();
}

void HockeyGoalController::Update() {
  if (movingUpTimer < 1) {
    MoveHatch(movingUpTimer);
    if (movingUpTimer >= 1) {
      ShowPieces(movingGoal, movingGoalBack, false);
      ShowPieces(staticGoalFront, staticGoalBack, true);
    }
  }
  if (movingDownTimer < 1) MoveHatch(movingDownTimer);
  if (objectTimer < 1) {
    objectTimer += Time::Delta() / moveTime;
    PushObjects(objectTimer);
  }
}

}  // namespace kivo
