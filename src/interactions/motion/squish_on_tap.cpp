/*
 * Links touches on an object to its Squash: a pick presses it in, a release lets it recover and
 * plays the clip, if there is one.
 */
#include "interactions/motion/squish_on_tap.h"

#include "engine/audio/audio_source.h"
#include "engine/data/register.h"
#include "interactions/motion/squash.h"
#include "scenes/loading/loading_manager.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(SquishOnTap, Component);

void SquishOnTap::Awake() { audioSource = GetComponent<AudioSource>(); }

void SquishOnTap::OnEnable() {
  touchParser = GetComponent<TouchInputParser>();
  squash = GetComponent<Squash>();
  if (!squash) Log::Error("{} is missing it's squash component!", Name());
  if (!touchParser) return;
  Subscribed.To(touchParser->OnPick, this, &SquishOnTap::OnPick);
  Subscribed.To(touchParser->OnRelease, this, &SquishOnTap::OnRelease);
}

void SquishOnTap::OnPick() {
  // The lock is tested here and not on release, so a press that began before the lock can still
  // spring back.
  if (!LoadingManager::LockGuiInteractions && squash) squash->SetPushed(true);
}

void SquishOnTap::OnRelease() {
  if (squash) squash->SetPushed(false);
  if (audioSource && audioSource->Clip) audioSource->Play();
}

}  // namespace kivo
