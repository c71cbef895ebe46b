#pragma once

#include "engine/scene/component.h"

namespace kivo {

class EffectObject;

/// Back from the character creator with new friends: the lights go off and on again to greet them.
class OnExitCharacterCreatorBehaviour : public Component {
 public:
  float delay = 0;
  float cameraPosX = 0;
  List<Ref<EffectObject>> tappablesToTurnOn;

  bool ShouldDoStuff() const;
  void PrepareDoStuff();
  void DoStuff();

 protected:
  void Start() override;

 private:
  void Update() override;

  bool hasDoneStuff = false;
  float timeToDoStuff = 0;
};

}  // namespace kivo
