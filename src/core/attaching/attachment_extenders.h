#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class AudioClip;
class ComponentContainer;
class Container;
class Item;
class Mouth;
class WorldSurface;

/// Puts an effect on the mouth of everyone who sits on a surface or in a container, such as bubbles in a bath, and
/// takes it away when they leave.
class AttachParticlesToAttachedObjects : public Behaviour {
 public:
  struct AttachedMouth {
    Ref<kivo::Mouth> Mouth;
    Ref<ComponentContainer> AttachObject;
    List<Ref<ComponentContainer>> allCCs;
  };

  Ref<GameObject> Particles;
  Ref<WorldSurface> surface;
  Ref<Container> container;
  bool onlyAttachToAirBreathers = false;
  List<AttachedMouth> AttachedMouths;
  std::optional<AttachedMouth> detaching;

  void OnAttachToSurface(Ref<ComponentContainer> thing);
  void OnDetachFromSurface(Ref<ComponentContainer> thing);

 protected:
  void OnEnable() override;
};

/// Plays a sound when its item is put on a face.
class AttachToFaceExtender : public Behaviour {
 public:
  Ref<Item> owner;
  List<Ref<AudioClip>> audioClip;

  void OnAttached(Ref<ComponentContainer> new_parent);

 protected:
  void OnEnable() override;
};

}  // namespace kivo
