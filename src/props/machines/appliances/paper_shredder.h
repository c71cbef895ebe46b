#pragma once

#include "core/audio/play_random_clip.h"
#include "core/trash/trash.h"

namespace kivo {

class ParticleSystem;

/// A bin that spits out shreds of what it was fed.
class PaperShredder : public Trash {
 public:
  Ref<ParticleSystem> PostTrashParticles;
  PlayRandomClip PostTrashSound;
  Ref<ParticleSystem> PostTrashFoodParticles;
  PlayRandomClip PostTrashFoodSound;
  Ref<ParticleSystem> PostTrashMiscParticles;
  PlayRandomClip PostTrashMiscSound;
  Ref<Item> Owner;

  void OnTrashed(Ref<Item> item);

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace kivo
