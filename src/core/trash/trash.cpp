/*
 * Lists the enabled bins in AllTrashSpots and plays a bin's reaction to an item. Ate blocks
 * touches and tells the listeners at once, then leaves the squish and the release of the touches
 * to SquishAfter. The item itself is neither moved nor destroyed here; that is up to the caller.
 */
#include "core/trash/trash.h"

#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/items/item.h"
#include "core/resource_packages/resource_package_general.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(Trash, ComponentContainer, Surface, OptionalAnimation, MaxDropDistance, TouchParser, StandardTrash,
                   CustomAudioClips, FlyTime);

namespace {

/// The lid closes a little after the thing went in.
constexpr float kSoundDelay = 0.3f;

}  // namespace

void Trash::Awake() {
  Surface.Type = SurfaceType::Trash;
  ComponentContainer::Awake();
}

void Trash::OnEnable() {
  ComponentContainer::OnEnable();
  Subscribed.Join(AllTrashSpots, this);
}

void Trash::Ate(Ref<Item> item, float delay) {
  if (TouchParser) TouchParser->TouchBusy = true;
  OnEat();
  OnEatItem(item);
  // A second item that arrives during the wait cancels the first squish and starts the wait anew.
  // With a delay of 0.2, items at 0 and 0.1 seconds give one squish at 0.3, and touches stay
  // blocked until then.
  StopAllRoutines();
  StartRoutine(SquishAfter(delay));

  Ref<AudioClip> clip;
  if (StandardTrash) {
    if (const Ref<ResourcePackageGeneral> general = ResourcePackageGeneral::Instance()) clip = general->Sfx_Trash;
  } else if (!CustomAudioClips.empty()) {
    clip = CustomAudioClips[Random::Range(0, CustomAudioClips.Count())];
  }
  if (clip) AudioManager::Play(AudioParams::Create(clip, GetObject(), {.Delay = kSoundDelay}));
}

Routine Trash::SquishAfter(float delay) {
  co_await Seconds(delay);
  if (TouchParser) TouchParser->TouchBusy = false;
  if (OptionalAnimation) {
    OptionalAnimation->SetTrigger("Squish");
    OptionalAnimation->SetFloat("Weight", 1);
  }
}

}  // namespace kivo
