/*
 * Scales the volume of a playing sound loop by how far an object has slid along its local x,
 * measured anew in each late update while the loop has a source.
 */
#include "props/rides/small/control_speaker_volume_with_moving_object.h"

#include "core/audio/audio_params.h"
#include "core/items/item.h"
#include "engine/audio/audio_source.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(ControlSpeakerVolumeWithMovingObject, Component, MovingObject, MovingFromX, MovingToX);
REGISTER_STATE(ControlSpeakerVolumeWithMovingObject, originalVolume, audioMod);

void ControlSpeakerVolumeWithMovingObject::Awake() {
  speaker = GetComponent<Item>();
  if (speaker) originalVolume = speaker->Tappable.OnSoundLoop.Parameters.Volume;
}

void ControlSpeakerVolumeWithMovingObject::LateUpdate() {
  if (!speaker || !MovingObject) return;
  const Ref<AudioParams>& playing = speaker->Tappable.OnSoundLoop.AudioParams;
  if (!playing || !playing->Source) return;
  audioMod = (MovingObject->LocalPosition().x - MovingFromX) / (MovingToX - MovingFromX);
  // With a range of 0 to 2, x at 0.5 gives 0.25, so an original volume of 0.8 becomes 0.2.
  playing->Source->Volume = Clamp01(originalVolume * audioMod);
}

}  // namespace kivo
