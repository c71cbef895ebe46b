#pragma once

#include "core/attaching/magnet.h"

namespace kivo {

class TouchInputParser;

/// The hitch at the back of a tractor: a harvester, sower or plough hitched there works while the tractor is driven.
class TractorSpot : public Magnet {
 public:
  /// The tractor's own touch receiver.
  Ref<TouchInputParser> OwnerTouchParser;

  void OnConnectedTool(Ref<ComponentContainer> tool);
  void OnDisconnectedTool(Ref<ComponentContainer> tool);

 protected:
  void OnEnable() override;

 private:
  void ForwardTouches(const Ref<ComponentContainer>& tool);

  /// The tractor's touches passed on to each hitched tool, from its hitching to its leaving, apart from the disable.
  Subscriptions toolTouches_;
};

}  // namespace kivo
