/*
 * Draws one of the available clips at random on each call; the asset keeps no record of earlier
 * draws.
 */
#include "core/audio/randomized_audio_clip.h"

#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "engine/math/random.h"

namespace kivo {

REGISTER_ASSET(RandomizedAudioClip, Asset, AvailableClips);

Ref<AudioClip> RandomizedAudioClip::GetClip() const { return Random::Pick(AvailableClips); }

}  // namespace kivo
