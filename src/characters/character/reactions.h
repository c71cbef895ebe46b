#pragma once

#include "engine/scene/game_object.h"

namespace kivo {

class AudioClip;
class AudioParams;

/// The little sounds and effects that characters, pets and their spots have in common.
namespace reactions {

/// Long enough after being enabled that a sound is the player's doing and not a load's.
bool IsSettled(float timeEnabled);
/// The same for the scene.
bool IsSceneSettled();

/// Starts a looping snore, and returns it.
Ref<AudioParams> Snore(const Ref<AudioClip>& clip, const Ref<GameObject>& sleeper);
bool WantsSleepBubble();
/// A flush, or something ruder, at a pitch a little above the given one.
void ToiletNoise(const Ref<GameObject>& sitter, float lowestPitch);
void PlayHairChangeSound(const Ref<GameObject>& spot);
/// Sparkles and a party popper when a bridle, a saddle or a mask is put on an animal; none while a scene settles after
/// loading, nor on the start screen.
void Celebrate(Vector3 position);

}  // namespace reactions

}  // namespace kivo
