#pragma once

#include "world/event_areas/event_area_base.h"

namespace kivo {

class ComponentContainer;
class Mouth;

/// Where breath shows: as little clouds in the cold, or as bubbles under water.
class BreathArea : public EventAreaBase {
 public:
  struct AttachedMouth {
    Ref<kivo::Mouth> Mouth;
    Ref<ComponentContainer> AttachObject;
  };

  List<AttachedMouth> AttachedMouths;
  Ref<GameObject> breathParticles;
  bool isUnderwaterArea = false;

  void EnterEvent(Ref<PlaysetObject> po) override;
  void ExitEvent(Ref<PlaysetObject> po) override;

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  bool HoldsItsBreath(const Ref<PlaysetObject>& po) const;
  void AddBreath(const Ref<Mouth>& mouth);
  void RemoveBreath(const Ref<Mouth>& mouth);
  int IndexOf(const Ref<Mouth>& mouth) const;
};

}  // namespace kivo
