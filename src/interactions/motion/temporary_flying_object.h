#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

/// The picture of a thing that flies, shrinking, into a bin, a mouth or a till after the thing itself is gone.
class TemporaryFlyingObject : public Behaviour {
 public:
  using ThingToDo = Action;

  static Ref<TemporaryFlyingObject> MakeCopy(const Ref<GameObject>& copy, const Ref<GameObject>& goal, bool zeroZ);
  static void ArcCopyToTrash(const Ref<GameObject>& copy, const Ref<GameObject>& goal, float flyTime,
                             float heightOffset, bool zeroZ);
  static void CubicCopyToTrash(const Ref<GameObject>& copy, const Ref<GameObject>& goal, float flyTime,
                               ThingToDo ThingToDoNext = nullptr);

  /// Quadratic; `t` is not clamped.
  static Vector3 BezierPos(Vector3 startPos, Vector3 controlPos, Vector3 endPos, float t);
  static float BezierSingle(float start, float control, float end, float t);
  static float ApproxBezierLength(Vector3 startPos, Vector3 controlPos, Vector3 endPos, int segments);

 protected:
  void OnDestroy() override;

 private:
  Routine ArcThenDelete(Ref<GameObject> goal, float flyTime, float heightOffset);
  Routine CubicThenDelete(Ref<GameObject> goal, float flyTime, ThingToDo ThingToDoNext);
};

}  // namespace kivo
