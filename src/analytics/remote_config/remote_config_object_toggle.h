#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

/// Shows an object exactly while every one of its remote switches is on, and applies that again once the saved
/// world of the scene is restored.
class RemoteConfigObjectToggle : public Behaviour {
 public:
  /// Its own object when none is set.
  Ref<GameObject> ToggleObject;
  List<std::string> BooleanKeys;

  void Refresh();
  /// True when every key looks up as true; an empty list gives true.
  bool ShouldEnable();

 protected:
  void Start() override;
};

}  // namespace kivo
