#pragma once

#include "engine/scene/component.h"

namespace kivo {

class Item;

/// A speaker's volume knob: the further the knob slides towards its loud end, the louder the music.
class ControlSpeakerVolumeWithMovingObject : public Component {
 public:
  Ref<GameObject> MovingObject;
  /// The knob's local x at silence and at full volume.
  float MovingFromX = 0;
  float MovingToX = 1;

  float originalVolume = 1;
  float audioMod = 1;

 protected:
  void Awake() override;

 private:
  void LateUpdate() override;

  Ref<Item> speaker;
};

}  // namespace kivo
