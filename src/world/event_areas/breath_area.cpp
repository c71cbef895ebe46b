/*
 * Hangs a breath effect on the mouths of characters and pets while they are in the area.
 * EnterEvent collects the mouths of the object and adds an effect to each, unless HoldsItsBreath
 * says no; ExitEvent and OnDisable take the effects away. AttachedMouths pairs each mouth with its
 * effect, and IndexOf searches it so that no mouth gets two.
 */
#include "world/event_areas/breath_area.h"

#include "characters/character/character.h"
#include "characters/face/mouth.h"
#include "characters/pets/pet.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(BreathArea, EventAreaBase, breathParticles, isUnderwaterArea);

namespace {

/// Its own mouth, and those of the pets that it carries.
List<Ref<Mouth>> MouthsOf(const Ref<PlaysetObject>& po) {
  List<Ref<Mouth>> mouths;
  if (const auto character = po.As<Character>()) mouths.Add(character->MyMouth);
  po->GetObject()->ForEachInChildren<Pet>([&](const Pet& pet) { mouths.Add(pet.MyMouth); });
  // Callers use the mouths without a null check, so missing ones are dropped here.
  mouths.RemoveIf([](const Ref<Mouth>& mouth) { return !mouth; });
  return mouths;
}

}  // namespace

void BreathArea::Start() {
  // Finds characters that already stand in the area when it starts. The loop runs over a copy, so
  // the checks may change the scene's list.
  for (const Ref<Character>& character : List(Character::AllInScene)) character->CheckForEventAreas();
}

void BreathArea::OnDisable() {
  while (!AttachedMouths.empty()) RemoveBreath(AttachedMouths.back().Mouth);
  EventAreaBase::OnDisable();
}

void BreathArea::EnterEvent(Ref<PlaysetObject> po) {
  EventAreaBase::EnterEvent(po);
  if (HoldsItsBreath(po)) return;
  for (const Ref<Mouth>& mouth : MouthsOf(po)) AddBreath(mouth);
}

void BreathArea::ExitEvent(Ref<PlaysetObject> po) {
  EventAreaBase::ExitEvent(po);
  for (const Ref<Mouth>& mouth : MouthsOf(po)) RemoveBreath(mouth);
}

// Under water, a floating pet makes no bubbles; elsewhere, whoever is in water shows no breath.
// The answer for a character also covers the pets it carries.
bool BreathArea::HoldsItsBreath(const Ref<PlaysetObject>& po) const {
  if (isUnderwaterArea) return po.Is<Pet>() && po->UseFloatBool && po->FloatsOnWater;
  return (po.Is<Character>() || po.Is<Pet>()) && po->IsInWater();
}

void BreathArea::AddBreath(const Ref<Mouth>& mouth) {
  // EnterEvent comes again at later checks, so a mouth that already has its effect is left alone.
  if (IndexOf(mouth) >= 0) return;
  const Ref<GameObject> effect = Instantiate(breathParticles, mouth->Position());
  for (const auto& part : effect->GetComponentsInChildren<ComponentContainer>()) part->MySaveState.Instantiated = true;

  const Ref<ComponentContainer> breath = effect->GetComponent<ComponentContainer>();
  DepthSort& sorter = breath->DepthSorting;
  sorter.AttachToParentDepthSorter(mouth->GetObject());
  sorter.SortInHierarchy = SortOrder::Front;
  if (sorter.CurrentBaseSorter) sorter.CurrentBaseSorter->CalculateBaseThickness();
  sorter.Sort();
  // Centres the effect on the mouth but keeps the z it has after the depth sorting.
  effect->SetLocalPosition({0, 0, effect->LocalPosition().z});
  AttachedMouths.Add({mouth, breath});
}

void BreathArea::RemoveBreath(const Ref<Mouth>& mouth) {
  const int index = IndexOf(mouth);
  if (index < 0) return;
  // The effect may be gone already; its entry is removed either way, which also lets the loop in
  // OnDisable end.
  if (const auto breath = AttachedMouths[index].AttachObject) Destroy(breath->GetObject());
  AttachedMouths.RemoveAt(index);
}

int BreathArea::IndexOf(const Ref<Mouth>& mouth) const {
  const auto found = std::ranges::find(AttachedMouths, mouth, &AttachedMouth::Mouth);
  return found == AttachedMouths.end() ? -1 : static_cast<int>(found - AttachedMouths.begin());
}

}  // namespace kivo
