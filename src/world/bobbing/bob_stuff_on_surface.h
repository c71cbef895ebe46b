#pragma once

#include "engine/scene/behaviour.h"
#include "world/bobbing/bobber.h"

namespace kivo {

class Collider;

/// Makes whatever is put on its surface bob gently, as in a tank; what does not float sinks to the bottom.
class BobStuffOnSurface : public Behaviour {
 public:
  enum class ClampModeEnum { ClampWithinCollider, ClampToTop };

  bool BobX = false;
  bool BobY = true;
  float BobHeight = 1;
  /// Radians a second.
  float BobSpeed = 1;
  ClampModeEnum ClampMode = ClampModeEnum::ClampWithinCollider;
  bool ForceFacialExpression = false;
  FaceExpressionEnum FacialExpression{};
  bool isSinkingEnabled = false;
  float sinkSpeed = 1;

  /// The local height at which the object rests on the bottom.
  float GetLocalSinkPosY(const Ref<PlaysetObject>& object) const;
  void ChangeFacialExpressionSettings(bool forceExpression, FaceExpressionEnum expression);
  void SetIsPaused(bool paused) { isPaused = paused; }

 protected:
  void OnEnable() override;

 private:
  struct Sinker {
    Ref<GameObject> Object;
    float LocalBottom = 0;
  };

  void LateUpdate() override;
  void Bob(Bobber& bobber);
  void SinkObjects();
  void SetUp(Bobber& bobber, bool shouldRandomizeTimeOffset) const;
  void ForceFaces(Bobber& bobber) const;
  Bobber* BobberAround(const Ref<ComponentContainer>& thing);

  void OnAttachToSurface(Ref<ComponentContainer> thing);
  void OnDetachFromSurface(Ref<ComponentContainer> thing);
  void OnAttachToChildOfSurface(Ref<ComponentContainer> attachedObject);
  void OnDetachFromChildOfSurface(Ref<ComponentContainer> detachedObject);

  List<Bobber> bobbingObjects;
  List<Sinker> sinkingObjects;
  Ref<ComponentContainer> owner;
  Ref<Collider> collider;
  Vector3 localBoundsMin;
  Vector3 localBoundsMax;
  float startupTime = 0;
  bool isPaused = false;
};

}  // namespace kivo
