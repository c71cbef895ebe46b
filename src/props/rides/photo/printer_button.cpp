/*
 * On a tap, looks up the paper that belongs to the computer's current screen and has the printer
 * spawn it.
 */
#include "props/rides/photo/printer_button.h"

#include "core/items/item.h"
#include "engine/data/register.h"
#include "interactions/tappables/effect_object.h"
#include "render/animation/mesh_animator.h"

namespace kivo {

REGISTER_COMPONENT(PrinterButton, Behaviour, Computer, Printer, PaperPrefabs);

void PrinterButton::OnEnable() {
  Button = GetComponent<EffectObject>();
  if (Button) Subscribed.To(Button->StatelessTappable.OnTapped, this, &PrinterButton::PrintPaper);
}

void PrinterButton::PrintPaper() {
  if (!Computer || !Printer || !Computer->StepTappable.Animator) return;
  const int index = Computer->StepTappable.Animator->CurrentIndex();
  // Screen 0 shows no document.
  if (index == 0) return;
  ObjectSpawner& spawner = Printer->SpawnerComponent;
  // Slot 0 must be filled before SpawnObject and is overwritten by each print; screen 3 puts
  // PaperPrefabs[2] there.
  spawner.SpawnObjectPrefabReferences[0] = PaperPrefabs[index - 1];
  spawner.SpawnObject();
}

}  // namespace kivo
