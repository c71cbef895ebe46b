#pragma once

#include "engine/scene/behaviour.h"
#include "uikit/toolkit/kivo_responders.h"

namespace kivo {

/// An interface button that goes to another scene. It does not save, so it has no place in a location.
class LoadSceneButtonListener : public Behaviour {
 public:
  void ButtonTapped(const Ref<KivoButton>& button);

  std::string sceneName;

 protected:
  void Start() override;

 private:
  Ref<KivoButton> button_;
};

}  // namespace kivo
