#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class MeshAnimator;

/// Hears of an animator's steps, starts and stops.
class IMeshAnimatorDelegate {
 public:
  virtual ~IMeshAnimatorDelegate() = default;

  virtual void OnMeshAnimatorFrame(MeshAnimator& animator) = 0;
  virtual void OnMeshAnimatorPlay(MeshAnimator& animator) = 0;
  virtual void OnMeshAnimatorStop(MeshAnimator& animator) = 0;
};

/// A base for listeners that care for only some of it.
class MeshAnimatorDelegate : public Behaviour, public IMeshAnimatorDelegate {
 public:
  void OnMeshAnimatorFrame(MeshAnimator&) override {}
  void OnMeshAnimatorPlay(MeshAnimator&) override {}
  void OnMeshAnimatorStop(MeshAnimator&) override {}
};

}  // namespace kivo
