/*
 * Ties two particle objects found by name in the scene to points on this machine at the start,
 * then keeps a sound going while the item is dragged within its trigger area. The playingAudio
 * flag remembers that the sound was started, so a stretch of dragging calls Play once and its end
 * calls Stop once.
 */
#include "props/rides/small/ice_resurfacer.h"

#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/items/item.h"
#include "engine/data/register.h"
#include "interactions/helpers/followers.h"
#include "interactions/triggers/object_trigger.h"

namespace kivo {

REGISTER_COMPONENT(IceResurfacer, Component, particleTransform, smokeParticleTransform, objectTrigger, dragOnIceSound);
REGISTER_STATE(IceResurfacer, playingAudio, hasAudio);

void IceResurfacer::Follow(const char* particles, const Ref<GameObject>& from) {
  const Ref<GameObject> found = GameObject::FindInScene(particles);
  // A scene without these particles, or without a follower on them, is accepted: only the effect
  // is missing.
  if (!found) return;
  if (const Ref<FollowObject> follow = found->GetComponent<FollowObject>()) follow->SetObjectToFollow(from);
}

void IceResurfacer::Start() {
  Follow(kShineParticles, particleTransform);
  Follow(kSteamParticles, smokeParticleTransform);
  item = GetComponent<Item>();
  hasAudio = dragOnIceSound != nullptr;
}

void IceResurfacer::StopSound() {
  if (playingAudio) AudioManager::Stop(dragOnIceSound);
  playingAudio = false;
}

void IceResurfacer::Update() {
  if (hasAudio && item && item->Drag.IsDragging() && objectTrigger && objectTrigger->IsTouchingTriggerArea()) {
    if (!playingAudio) {
      AudioManager::Play(dragOnIceSound, false);
      playingAudio = true;
    }
    return;
  }
  StopSound();
}

}  // namespace kivo
