#pragma once

#include "core/objects/component_container.h"
#include "interactions/tappables/tappable_object.h"
#include "render/lighting/light_source.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_base_cc.h"

namespace kivo {

/// A fixed lamp that a tap switches on and off.
class SceneLamp : public ComponentContainer {
 public:
  class SerializableSceneLamp : public SerializableBaseCC {
   public:
    DECLARE_KEPT_OBJECT_RECORD();

    TappableObject::SerializableTappableObject serializableTappableObject;
    LightSource::SerializableLightSource serializableLightSource;
  };

  LightSource lightSource;
  TappableObject Tappable;

  /// Lets a drag that starts on the lamp scroll the scene.
  void RegisterFallthrough();

 protected:
  void Start() override;
  void OnEnable() override;
  void FollowSwitch();
  void ScrollWhenStarted();

 private:
  bool hasRunStart = false;
};

}  // namespace kivo
