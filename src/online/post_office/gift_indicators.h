#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class Renderer;

/// Shows some objects while gifts wait at the post office and others while none do. Its enabling is what first makes
/// the gift service, which then asks the server from time to time.
class HasPendingGiftsToggle : public Behaviour {
 public:
  bool hasUnlockableGifts = false;
  List<Ref<GameObject>> enableWhenGiftsAvailable;
  List<Ref<GameObject>> enableWhenNoGiftsAvailable;

  void Refresh();

 protected:
  void OnEnable() override;
  void Update() override;
};

/// The start screen's gift icon: shown while the game is online.
class GiftStartScreenIcon : public Behaviour {
 public:
  Ref<Renderer> renderer;

  void OnConnectionStateChanged(bool online);

 protected:
  void OnEnable() override;
  void Start() override;
};

}  // namespace kivo
