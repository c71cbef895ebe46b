/*
 * Declares the component that owns the start screen's popup state and reset controller and shares
 * them with the parts that use them.
 */
#pragma once

#include <memory>

#include "engine/scene/behaviour.h"

namespace kivo {

class GrowToolVisibilityController;
class ResetController;
class ResetPopupView;
class StartScreenGlobeView;
class StartScreenState;

/// Wires the start screen's popups together on its first frame.
class StartScreenUIManager : public Behaviour {
 public:
  /// The world-reset confirmation.
  Ref<ResetPopupView> resetPopupView;
  Ref<StartScreenGlobeView> globeView;
  Ref<GrowToolVisibilityController> growToolViewController;

  // Null until Start has run. Copy the pointer to keep the state beyond this component's life.
  const std::shared_ptr<StartScreenState>& State() const { return state_; }
  const std::shared_ptr<ResetController>& Controller() const { return resetController_; }

 protected:
  void Start() override;

 private:
  std::shared_ptr<StartScreenState> state_;
  std::shared_ptr<ResetController> resetController_;
};

}  // namespace kivo
