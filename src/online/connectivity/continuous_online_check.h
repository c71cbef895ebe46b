#pragma once

#include "engine/base/event.h"
#include "engine/scene/behaviour.h"

namespace kivo {

/// Keeps track of whether the game is online, so that gifts and other online things show only when they can work.
/// Each scene that asks gets its own, which starts offline.
class ContinuousOnlineCheck : public Behaviour {
 public:
  static constexpr float kStartTimeout = 5;
  static constexpr float kCheckTimeout = 10;

  static Ref<ContinuousOnlineCheck> Instance();
  /// The scene's check if it has one; never makes one.
  static Ref<ContinuousOnlineCheck> Current() { return instance_; }
  static bool HasOnlineSupport() { return true; }
  bool IsOnline() const { return isOnline; }

  Event<bool> OnConnectionStateChanged;
  float timeBetweenChecks = 30;
  float timer = 0;
  bool networkWasAvailable = false;
  bool isOnline = false;
  bool previouslyOnline = false;

 protected:
  void Start() override;
  void Update() override;

 private:
  void ConnectivityChanged();

  static inline Ref<ContinuousOnlineCheck> instance_;
};

/// Shows or hides objects of a scene as the game goes online or offline.
class OnlineCallbackActiveStateHandler : public Behaviour {
 public:
  enum class OnlineState { Online = 0, Offline = 1 };

  bool subscribeToOnlineCallbacks = false;
  bool subscribeToOfflineCallbacks = false;
  OnlineState gameObjectsActiveOnState = OnlineState::Offline;
  List<Ref<GameObject>> gameObjects;

 protected:
  void OnEnable() override;

 private:
  void OnConnectionStateChanged(bool online);
};

}  // namespace kivo
