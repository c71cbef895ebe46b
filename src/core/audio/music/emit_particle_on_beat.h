#pragma once

#include "core/audio/music/music_beats.h"

namespace kivo {

class ParticleSystem;

/// Puffs out one particle on the beat.
class EmitParticleOnBeat : public Component, public IBeatListener {
 public:
  Ref<MusicBeats> mapMusic;
  int everyNthBeat = 1;
  /// The one on the same object unless authored.
  Ref<ParticleSystem> particleSystem;

  void Beat(int beatCount) override;

 protected:
  void OnValidate() override;
  void OnEnable() override;
};

}  // namespace kivo
