#pragma once

#include <array>

#include "core/objects/kivo_component.h"
#include "engine/math/color.h"
#include "scenes/records/record_fwd.h"

namespace kivo {

class Item;

/// Lets food brown, stage by stage, while it lies on something hot.
class Cookable : public KivoComponent {
 public:
  /// Its per-frame hooks do nothing while it is off.
  static constexpr bool kIdleWhileOff = true;
  enum class CookStates { RAW, BLOODY, RARE, MEDIUM, WELLCOOKED };

  struct SerializableCookable {
    CookStates CurCookState = CookStates::RAW;

    DECLARE_KEPT_RECORD(SerializableCookable, Cookable);
  };

  static constexpr std::array<Color32, 5> ColorStages = {
      {{255, 255, 255}, {255, 250, 230}, {250, 230, 200}, {240, 215, 160}, {215, 190, 120}}};

  bool IsCooking = false;
  CookStates CurCookState = CookStates::RAW;
  /// Seconds to each stage.
  float CookedDelay = 2;

  void Awake(const Ref<ComponentContainer>& container) override;
  /// What it hears ends when its owner is disabled.
  void OnOwnerEnable() override;
  void OnOwnerStart() override;
  /// Cooks for `delta_time` seconds.
  void Update(float delta_time);
  /// Cooks in the owner's late update.
  void OnOwnerLateUpdate() override;
  void OnOwnerMove() override;

  void SetCookState(CookStates state, bool force_change);
  void ApplyColor();
  void OnAttachedTo(Ref<ComponentContainer> parent);
  void OnDecontained();

 private:
  Ref<Item> owner;
  float time = 0;
  bool newCook = true;
  Color curColor;
};

}  // namespace kivo
