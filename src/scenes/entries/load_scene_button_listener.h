#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

/// An interface button that goes to another scene. It does not save, so it has no place in a location.
class LoadSceneButtonListener : public Behaviour {
 public:
  void ButtonTapped();

  std::string sceneName;

 protected:
  void Start() override;
};

// TODO(BaseButton): HomeButton, which transitions to the start scene on its action and on the first back key, and then
// calls its ActionDelegate.

}  // namespace kivo
