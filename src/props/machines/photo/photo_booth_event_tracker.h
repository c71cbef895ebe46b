#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class EffectObject;
class IncreaseDecreaseTapper;
class PhotoBooth;

/// Sits on the photo booth's button and hears each push of it while enabled; it reports nothing.
class PhotoBoothEventTracker : public Behaviour {
 public:
  Ref<PhotoBooth> photoBooth;
  Ref<EffectObject> photoButton;
  /// The counter behind the booth.
  Ref<IncreaseDecreaseTapper> backgroundTapper;

  void TrackEvent() {}

 protected:
  void OnEnable() override;
};

}  // namespace kivo
