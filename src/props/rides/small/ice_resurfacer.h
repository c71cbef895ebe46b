#pragma once

#include "engine/scene/component.h"

namespace kivo {

class AudioParams;
class Item;
class ObjectTrigger;

/// The machine that polishes the rink: it hums while it is driven over the ice, and the rink's shine and steam come
/// out of it wherever it goes.
class IceResurfacer : public Component {
 public:
  static constexpr const char* kShineParticles = "IceShineParticles";
  static constexpr const char* kSteamParticles = "IceSteamParticles";

  Ref<GameObject> particleTransform;
  Ref<GameObject> smokeParticleTransform;
  Ref<ObjectTrigger> objectTrigger;
  Ref<AudioParams> dragOnIceSound;

  bool playingAudio = false;
  bool hasAudio = false;

 protected:
  void Start() override;

 private:
  void Update() override;
  void Follow(const char* particles, const Ref<GameObject>& from);
  void StopSound();

  Ref<Item> item;
};

}  // namespace kivo
