#pragma once

#include "core/audio/play_random_clip.h"
#include "core/objects/component_container.h"
#include "engine/scene/routine.h"
#include "scenes/records/own_fields_record.h"
#include "world/touch/v_touch.h"

namespace kivo {

class EffectObject;
class ItemBeeper;
class SceneLamp;
class TouchInputParser;

/// The bank's vault: three knobs that each turn a quarter at a tap; with all three at their secret positions the door
/// swings open, the bars lift and the lasers watch the gold. A button inside shuts it all again.
class BankVaultPuzzle : public ComponentContainer {
 public:
  class SerializableBankVaultPuzzle;

  /// A knob in state s stands turned by −90 × s degrees.
  enum class KnobState { Up, Right, Down, Left };

  Ref<TouchInputParser> SecretSwitch;
  Ref<EffectObject> VaultDoor;
  /// Its tappable's `On` is open.
  Ref<EffectObject> VaultBars;
  Ref<EffectObject> VaultButton;
  Ref<ItemBeeper> LaserBeeper;
  Ref<SceneLamp> LaserLight;
  Ref<GameObject> VaultLight0, VaultLight1, VaultLight2;
  Ref<EffectObject> Knob0, Knob1, Knob2;
  KnobState knobSolution0 = KnobState::Up;
  KnobState knobSolution1 = KnobState::Up;
  KnobState knobSolution2 = KnobState::Up;
  PlayRandomClip KnobCorrectSound;
  KnobState knobState0 = KnobState::Up;
  KnobState knobState1 = KnobState::Up;
  KnobState knobState2 = KnobState::Up;
  bool canTap = true;

  void OpenVaultDoor();
  void ToggleVaultDoor(const VTouch& touch, bool insideTouchArea);
  void ToggleVaultDoorOff();

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  /// How long a knob takes for its quarter turn.
  static constexpr float kKnobTurnSeconds = 0.5f;
  /// A knob's fields: the knob, where it stands, where it opens the vault, and its light.
  struct KnobFields {
    Ref<EffectObject> BankVaultPuzzle::* knob;
    KnobState BankVaultPuzzle::* state;
    KnobState BankVaultPuzzle::* solution;
    Ref<GameObject> BankVaultPuzzle::* light;
  };
  static const KnobFields kKnobs[3];

  void OnWillSaveWorld(bool pauseSaving);
  void TappedKnob(const KnobFields& fields);
  bool IsSolved() const;
  void OpenVaultBars();
  void SetLasers(bool on);
  bool IsDoorBusy() const;
  Routine CloseVaultBars();
  Routine CloseVaultDoor(bool waitForBars);
};

/// Its record, type 30: the three knobs, then the base record.
NAMED_SAVED_FIELDS(BankVaultPuzzle, SerializableBankVaultPuzzle, knobState0, knobState1, knobState2);

}  // namespace kivo
