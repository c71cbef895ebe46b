/*
 * Turns whatever lies on the glass into a paper from the tray. ManagedUpdate follows the lid each
 * frame: it switches the tray, the glass and the display along with it, and locks the lid while
 * something lies on the glass. A release of the touch goes to OnRelease, which looks through the
 * surface's children, writes the matching prefab into the tray's template list and then asks the
 * tray to spawn. The template has to be written before that request, because the list is how the
 * choice reaches the tray.
 */
#include "props/machines/office/copying_machine.h"

#include "characters/character/character.h"
#include "characters/pets/pet.h"
#include "core/assets/prefab_path_lookup.h"
#include "core/items/item.h"
#include "core/update/behaviour_updater.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/time.h"
#include "interactions/tappables/effect_object.h"
#include "scenes/world/zell_serialization.h"
#include "world/surfaces/world_surface.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(CopyingMachine, ComponentContainer, Tappable, Surface, Lid, PaperSpawner, PaperPrefabs, Display);
REGISTER_STATE(CopyingMachine, prevLidStateOff);
// The tappable's step comes first each frame.
PHASE_ORDER(CopyingMachine, Update, Tappable, ManagedUpdate);

void CopyingMachine::OnEnable() {
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
  Subscribed.To(ZellSerialization::GoingToSaveWorld, this, &CopyingMachine::OnWillSaveWorld);
  TouchParser = GetSafeComponent<TouchInputParser>();
  if (TouchParser) Subscribed.To(TouchParser->OnRelease, this, &CopyingMachine::OnRelease);
  prevLidStateOff = true;
}

Ref<TouchInputParser> CopyingMachine::JudgesTapsThrough() const { return TouchParser; }

void CopyingMachine::OnWillSaveWorld(bool /*pauseSaving*/) { StopCountedCoroutines(); }

// Replaces slot 0 alone; further templates in the list stay as they are.
void CopyingMachine::UseTemplate(const KivoPrefabReference& paper) {
  List<KivoPrefabReference>& templates = PaperSpawner->SpawnerComponent.SpawnObjectPrefabReferences;
  if (templates.empty()) {
    templates.Add(paper);
  } else {
    templates[0] = paper;
  }
}

void CopyingMachine::OnRelease(const VTouch& /*touch*/, bool /*insideTouchArea*/) {
  if (!PaperSpawner || !Surface) return;
  // An index past the end of PaperPrefabs gives an empty reference instead of reading out of
  // range.
  const auto paper = [this](int index) {
    return index < PaperPrefabs.Count() ? PaperPrefabs[index] : KivoPrefabReference();
  };
  List<Ref<PlaysetObject>> things = Surface->GetObject()->GetComponentsInChildren<PlaysetObject>();

  // The first match decides: a character next to a pet gives the character paper, and a drawing
  // next to a pet gives the pet paper.
  if (things.empty()) {
    UseTemplate(paper(kEmptyGlass));
  } else if (std::ranges::any_of(things, [](const Ref<PlaysetObject>& thing) { return bool(thing.As<Character>()); })) {
    UseTemplate(paper(kCharacter));
  } else if (std::ranges::any_of(things, [](const Ref<PlaysetObject>& thing) { return bool(thing.As<Pet>()); })) {
    UseTemplate(paper(kPet));
  } else {
    bool copied = false;
    for (const Ref<PlaysetObject>& thing : things) {
      const Ref<Item> item = thing.As<Item>();
      // Things that are no item, lack the tag or have their tappable on are passed over. If
      // nothing else is found, copied stays false and one of the two scribbles is drawn below.
      if (!item || !item->HasTag(Tag::CopyablePaper) || item->Tappable.IsOn()) continue;
      // A paper made during play knows its template; one placed in the scene is looked up by its id.
      const std::string guid = item->MySaveState.Instantiated
                                   ? item->MySaveState.PrefabGUID
                                   : PrefabPathLookup::GetSharedInstance()->GetGUID(item->ID());
      KivoPrefabReference copy;
      copy.KivoPrefabGUID = guid;
      UseTemplate(copy);
      // Subscribed before SpawnObject is called, so the handler is already there when the paper
      // appears.
      copiesAwaited_.Once(PaperSpawner->SpawnerComponent.OnSpawnedItem, this, &CopyingMachine::PostSpawendPaper);
      copied = true;
    }
    if (copied) {
      PaperSpawner->SpawnerComponent.SpawnObject();
      return;
    }
    UseTemplate(paper(Random::Chance(0.5f) ? kAnythingA : kAnythingB));
  }
  // The tray hands out only while the lid is up.
  PaperSpawner->SpawnerComponent.SpawnObject();
}

void CopyingMachine::PostSpawendPaper(Ref<Item> spawnedItem) {
  // A copy is itself copyable.
  if (spawnedItem) spawnedItem->Tappable.State = TappableObject::StateEnum::Off;
}

void CopyingMachine::SetGlassEnabled(bool enabled) {
  if (!Surface) return;
  Surface->SetEnabled(enabled);
  if (const Ref<BoxCollider> glass = Surface->GetComponent<BoxCollider>()) glass->SetEnabled(enabled);
}

void CopyingMachine::ManagedUpdate() {
  if (!Lid || !PaperSpawner) return;
  ObjectSpawner& tray = PaperSpawner->SpawnerComponent;
  if (Lid->Tappable.IsOn()) {
    // prevLidStateOff still holds the state of the frame before, so the display and the tray's
    // animation start once per opening. OnEnable sets it to true, so a lid that is already up then
    // counts as just opened.
    if (prevLidStateOff) {
      if (Display) Display->SetActive(true);
      tray.TryAnimate();
    }
    tray.Enabled = true;
    tray.SpawnOnTap = true;
    SetGlassEnabled(true);
    prevLidStateOff = false;
  } else {
    if (Display && (Display->ActiveSelf() || !prevLidStateOff)) Display->SetActive(false);
    tray.Enabled = false;
    tray.SpawnOnTap = false;
    SetGlassEnabled(false);
    prevLidStateOff = true;
  }
  // Nothing lifts the lid off what lies on the glass.
  const bool holds = Surface && Surface->GetObject()->ChildCount() > 0;
  // The flag is written only when it has to change; once the glass is empty, the lid can be used
  // again.
  if (holds && Lid->Tappable.MyEnabled) Lid->Tappable.MyEnabled = false;
  if (!holds && !Lid->Tappable.MyEnabled) Lid->Tappable.MyEnabled = true;
}

}  // namespace kivo
