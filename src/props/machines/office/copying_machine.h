#pragma once

#include "core/assets/kivo_prefab_reference.h"
#include "core/objects/component_container.h"
#include "interactions/tappables/tappable_object.h"

namespace kivo {

class EffectObject;
class Item;
class TouchInputParser;
class WorldSurface;
struct VTouch;

/// The office copier: with its lid up, a tap copies what lies on the glass and a fresh paper comes out of the tray:
/// a copy of a drawing, a paper of a person or a pet, a blank one for an empty glass, or a scribble for anything else.
class CopyingMachine : public ComponentContainer {
 public:
  /// Indices into `PaperPrefabs`.
  static constexpr int kEmptyGlass = 0, kAnythingA = 1, kAnythingB = 2, kCharacter = 3, kPet = 4;

  TappableObject Tappable;
  Ref<WorldSurface> Surface;
  Ref<EffectObject> Lid;
  Ref<Item> PaperSpawner;
  List<KivoPrefabReference> PaperPrefabs;
  Ref<GameObject> Display;

  Ref<TouchInputParser> TouchParser;
  bool prevLidStateOff = true;

  void OnRelease(const VTouch& touch, bool insideTouchArea);
  void PostSpawendPaper(Ref<Item> spawnedItem);
  void OnWillSaveWorld(bool pauseSaving);

  void ManagedUpdate() override;
  /// Any release makes a copy; the tappable never switches itself.
  Ref<TouchInputParser> JudgesTapsThrough() const override;

 protected:
  void OnEnable() override;

 private:
  void UseTemplate(const KivoPrefabReference& paper);
  void SetGlassEnabled(bool enabled);

  /// Each copy asked for marks the next paper that the tray hands out.
  Subscriptions copiesAwaited_;
};

}  // namespace kivo
