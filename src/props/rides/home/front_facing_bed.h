#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class Character;
class ComponentContainer;
class EffectObject;
class Pet;
class WorldSurface;

/// A bed drawn from its foot: whoever lies in it faces the room, and falls asleep while its switch is off.
class FrontFacingBed : public Behaviour {
 public:
  Ref<WorldSurface> BedSurface;
  Ref<WorldSurface> BedSurfaceForBabies;
  Ref<WorldSurface> BedSurfaceForItems;

  bool ShouldSleep() const { return shouldSleep; }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void OnTurnedOn();
  void OnTurnedOff();
  void OnAttachToSurface(Ref<ComponentContainer> thing);
  void OnDetachFromSurface(Ref<ComponentContainer> thing);
  void OnAttachToBabySurface(Ref<ComponentContainer> thing);
  void OnDetachFromBabySurface(Ref<ComponentContainer> thing);
  void OnAttachToItemSurface(Ref<ComponentContainer> thing);
  void OnDetachFromItemSurface(Ref<ComponentContainer> thing);
  void ShowOnly(const Ref<WorldSurface>& kept, bool only);
  void UpdateState();

  Ref<EffectObject> thisEffectObject;
  bool shouldSleep = false;
  Ref<Character> attachedCharacter;
  Ref<Pet> attachedPet;
};

/// An electric toothbrush that buzzes while a finger holds it and while a hand holds it.
class ElectricToothbrushBehaviour : public Behaviour {
 public:
  Ref<class ShakeBehaviour> shakeBehaviour;

 protected:
  void OnEnable() override;

 private:
  void Hold();
  void Release();
  void Attach(Ref<ComponentContainer> parent);
  void Detach(Ref<ComponentContainer> parent);

  Ref<class Item> item;
  Ref<class TouchInputParser> touch;
};

}  // namespace kivo
