#pragma once

#include "core/audio/play_random_clip.h"
#include "core/audio/play_sound_loop.h"
#include "core/objects/component_container.h"

namespace kivo {

class CollisionArea;
class EffectObject;
class ParticleSystem;

/// The clinic's giant mouth: brush every tooth with the giant toothbrush, each gets its foam, and the tongue laughs
/// out with sparkles.
class BigMouthPuzzle : public ComponentContainer {
 public:
  enum class BrushPhaseEnum { None, Start, Brushing, End };

  /// A foam template, with a container of its own for its depth, saved by nobody.
  Ref<GameObject> particle;
  /// A tooth counts as brushed while it carries something.
  List<Ref<CollisionArea>> teeth;
  Ref<EffectObject> tounge;
  PlayRandomClip brushSoundStart;
  PlaySoundLoop brushSoundMoving;
  PlayRandomClip brushSoundEnd;
  Ref<ParticleSystem> sparkles;
  bool mouthIsOpen = false;
  BrushPhaseEnum brushPhase = BrushPhaseEnum::None;

  static void AddBrushArea(const Ref<CollisionArea>& area) { brushes.Add(area); }
  static const List<Ref<CollisionArea>>& Brushes() { return brushes; }
  static BrushPhaseEnum NextPhase(BrushPhaseEnum phase, bool touching);

 protected:
  void OnEnable() override;

 private:
  void Update() override;
  void PlaySound();

  static inline List<Ref<CollisionArea>> brushes;
  /// The brushes that are dragged in this step.
  List<Ref<CollisionArea>> dragged;
};

/// The giant toothbrush: its head is what brushes the teeth.
class GiantToothbrush : public Behaviour {
 public:
  Ref<CollisionArea> brushArea;

 protected:
  void OnEnable() override;
};

}  // namespace kivo
