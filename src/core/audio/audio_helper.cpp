/*
 * Finds the sound for an event on an object and hands it to AudioManager. The object's own
 * descriptions for that event come first; if none is played, a stock clip is chosen by water or
 * land, event and material, and gets a temporary description. Stopping works through the shared
 * list of active descriptions, matched by emitter and by event or clip.
 */
#include "core/audio/audio_helper.h"

#include "characters/character/character.h"
#include "core/audio/audio_manager.h"
#include "core/resource_packages/resource_package_general.h"
#include "core/resource_packages/resource_package_water.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/application.h"

namespace kivo {
namespace {

// Things settle into place while a scene opens; what a finger does then is still heard.
constexpr float kQuietAfterLoad = 1;
constexpr float kDefaultVolume = 0.4f;

Ref<AudioClip> ClipInWater(PlaysetObject& thing, SoundEvents event, AudioTypeEnum type) {
  if (type == AudioTypeEnum::None) return nullptr;
  const Ref<ResourcePackageWater> water = ResourcePackageWater::Instance();
  if (!water) return nullptr;
  if (event == SoundEvents::Pickup) return thing.ShouldIFloat() ? water->PickUpFromWater : water->PickUpFromWaterBottom;
  // Only Light and Soft drop lightly; Wet, Hard and GlassLike share the hard splash.
  const bool light = type == AudioTypeEnum::Light || type == AudioTypeEnum::Soft;
  return light ? water->DropInWaterLight : water->DropInWaterHard;
}

Ref<AudioClip> ClipOnLand(bool is_character, SoundEvents event, AudioTypeEnum type) {
  const bool dropped = event == SoundEvents::DropDown;
  // A dropped character sounds even with the type None, and its material is not looked at.
  if (type == AudioTypeEnum::None && !(dropped && is_character)) return nullptr;
  const Ref<ResourcePackageGeneral> general = ResourcePackageGeneral::Instance();
  if (!general) return nullptr;
  if (dropped && is_character) return general->Sfx_CharacterDrop;
  switch (type) {
    case AudioTypeEnum::Hard: return general->Sfx_PickUpHard;
    case AudioTypeEnum::Light: return general->Sfx_PickUpLight;
    case AudioTypeEnum::Wet: return general->Sfx_PickUpWet;
    case AudioTypeEnum::Soft: return general->Sfx_PickUpSoft;
    // GlassLike alone has separate clips for the two events; the other materials use their pick-up
    // clip for a drop too.
    case AudioTypeEnum::GlassLike: return dropped ? general->Sfx_PutDownGlassLike : general->Sfx_PickUpGlassLike;
    default: return nullptr;
  }
}

Ref<AudioClip> DefaultClip(const GameObject& object, SoundEvents event, AudioTypeEnum type) {
  // The clip choosers rely on this: whatever is not a Pickup there is a DropDown.
  if (event != SoundEvents::Pickup && event != SoundEvents::DropDown) return nullptr;
  const Ref<PlaysetObject> thing = object.GetComponent<PlaysetObject>();
  return thing && thing->IsInWater() ? ClipInWater(*thing, event, type)
                                     : ClipOnLand(thing.Is<Character>(), event, type);
}

bool AnswersTouch(const GameObject& object, SoundEvents event) {
  if (event == SoundEvents::Pickup) return true;
  const Ref<PlaysetObject> thing = object.GetComponent<PlaysetObject>();
  return thing && thing->PickedSinceSceneLoad();
}

}  // namespace

void AudioHelper::PlayEventSound(const Ref<GameObject>& transform, SoundEvents soundEvent, AudioTypeEnum objectTypeEnum,
                                 bool startFlag, float delay) {
  if (!Application::IsPlaying()) return;
  // Half a second after loading, a pick-up is heard, but a drop only if the object has been picked
  // up since the load.
  if (Time::SinceSceneLoad() < kQuietAfterLoad && !AnswersTouch(*transform, soundEvent)) return;
  bool played = false;
  for (const Ref<AudioParams>& own : transform->GetComponents<AudioParams>()) {
    // Temporary descriptions sit on the emitter too, so an earlier stock sound for the same event
    // would otherwise pass for the object's own.
    if (own->Temp || own->SoundEvent != soundEvent) continue;
    // A loop is started only if it is not running yet; a one-shot is left out when startFlag is
    // set.
    if (own->Loop ? own->IsPlaying() : startFlag) continue;
    own->Delay = delay;
    AudioManager::Play(own);
    played = true;
  }
  if (played) return;

  const Ref<AudioClip> clip = DefaultClip(*transform, soundEvent, objectTypeEnum);
  if (!clip) return;
  StopClip(clip, transform);
  const Ref<AudioParams> sound = AudioParams::Create(clip, transform, {.Volume = kDefaultVolume, .Delay = delay});
  // The clip belongs to a shared resource package, so the end of this one play must not unload it.
  sound->Unload = false;
  // Create does not take the event from the record, and StopEventSound finds the sound by it.
  sound->SoundEvent = soundEvent;
  AudioManager::Play(sound);
}

void AudioHelper::StopEventSound(const Ref<GameObject>& transform, SoundEvents soundEvent) {
  // Walks a copy, because Stop removes entries from the active list.
  for (const Ref<AudioParams>& ap : List(AudioParams::AllActiveParams)) {
    if (ap && ap->Emitter == transform && ap->SoundEvent == soundEvent) AudioManager::Stop(ap);
  }
}

Ref<AudioParams> AudioHelper::GetParametersForClip(const Ref<AudioClip>& clip, const Ref<GameObject>& transform) {
  if (!transform) return nullptr;
  for (const Ref<AudioParams>& ap : AudioParams::AllActiveParams) {
    if (ap && ap->Emitter == transform && ap->Clip() == clip) return ap;
  }
  return nullptr;
}

void AudioHelper::StopClip(const Ref<AudioClip>& clip, const Ref<GameObject>& transform) {
  AudioManager::Stop(GetParametersForClip(clip, transform));
}

}  // namespace kivo
