#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class DepthSort;

/// Collects a frame's depth work and does it once, late in the frame, so that things overlap as they should.
class SceneDepthHandler : public Behaviour {
 public:
  SceneDepthHandler();
  ~SceneDepthHandler() override;

  /// The scene's handler; one is made when it has none.
  static Ref<SceneDepthHandler> Instance();
  /// Empties the queues and forgets the handler.
  static void Die();

  bool IsSortZEnabled = true;
  bool ShouldAdjustFarPlane = false;

  void AddToPendingThickness(const Ref<DepthSort>& sorter);
  void AddToPendingSort(const Ref<DepthSort>& sorter);
  void AddToPendingDetach(const Ref<DepthSort>& sorter);
  void AddToPendingAttach(const Ref<DepthSort>& sorter, bool later);

  /// Requests made while disabled are lost, not delayed.
  bool IsDirty() const { return isDirty; }
  void Disable() { isDisabled = true; }
  void Enable() { isDisabled = false; }

 protected:
  int ExecutionOrder() const override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Queues;

  void LateUpdate() override;
  bool AcceptRequest();

  static inline Ref<SceneDepthHandler> _instance;
  bool isDirty = false;
  bool shouldUpdateZ = false;
  bool isDisabled = false;
  std::unique_ptr<Queues> queues_;
};

}  // namespace kivo
