#pragma once

#include "core/assets/kivo_prefab_reference.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class EffectObject;
class Item;

/// The button beside a computer: a tap prints what the computer's screen shows.
class PrinterButton : public Behaviour {
 public:
  Ref<EffectObject> Computer;
  Ref<Item> Printer;
  /// One for each of the computer's screens after the first: entry n - 1 for screen n.
  List<KivoPrefabReference> PaperPrefabs;

  void PrintPaper();

 protected:
  void OnEnable() override;

 private:
  Ref<EffectObject> Button;
};

}  // namespace kivo
