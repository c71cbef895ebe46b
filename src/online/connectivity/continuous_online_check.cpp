/*
 * Tracks whether the game is online and raises an event when that changes; a second behaviour
 * switches scene objects on or off from that event. Update reads the device's network state every
 * frame, but asks NetworkController only when the network has just come back or the interval has
 * run out. Answers come through callbacks, possibly frames later, and previouslyOnline keeps a
 * repeated answer from being announced again.
 */
#include "online/connectivity/continuous_online_check.h"

#include "engine/data/made_by_code.h"
#include "engine/data/register.h"
#include "engine/scene/time.h"
#include "host/host.h"
#include "online/connectivity/network_controller.h"

namespace kivo {

REGISTER_COMPONENT(ContinuousOnlineCheck, Behaviour, timeBetweenChecks);
REGISTER_MADE_BY_CODE(ContinuousOnlineCheck);
REGISTER_COMPONENT(OnlineCallbackActiveStateHandler, Behaviour, subscribeToOnlineCallbacks, subscribeToOfflineCallbacks,
                   gameObjectsActiveOnState, gameObjects);

namespace {

bool DeviceHasNetwork() { return Host::Get().getConnectivity() != "NONE"; }

}  // namespace

Ref<ContinuousOnlineCheck> ContinuousOnlineCheck::Instance() {
  if (instance_) return instance_;
  const List<Ref<ContinuousOnlineCheck>> found = FindAllInScene<ContinuousOnlineCheck>();
  if (!found.empty()) return instance_ = found[0];
  const Ref<GameObject> object = GameObject::Create();
  object->SetName("ContinuousOnlineCheck");
  return instance_ = object->AddComponent<ContinuousOnlineCheck>();
}

void ContinuousOnlineCheck::Start() {
  const Ref<ContinuousOnlineCheck> self = GetComponent<ContinuousOnlineCheck>();
  NetworkController::I()->CheckInternetConnection(
      [self](bool online) {
        // Listeners learn at once that the game is offline; "online" is announced by the first frame's check.
        if (self && !online) self->OnConnectionStateChanged(false);
      },
      kStartTimeout, false);
}

void ContinuousOnlineCheck::Update() {
  // Unscaled time keeps the checks on schedule while the game is paused or slowed.
  timer -= Time::UnscaledDelta();
  if (!DeviceHasNetwork()) {
    // Clearing networkWasAvailable makes the network's return trigger a check at once, whatever
    // the timer still holds.
    networkWasAvailable = isOnline = false;
    if (previouslyOnline) ConnectivityChanged();
    return;
  }
  if (timer >= 0 && networkWasAvailable) return;
  // Just back: wait a moment for the network to settle. Due: ask at once.
  const bool delayed = !networkWasAvailable;
  // Set before the answer arrives, or every frame until then would ask again.
  networkWasAvailable = true;
  const Ref<ContinuousOnlineCheck> self = GetComponent<ContinuousOnlineCheck>();
  // If a check is already running, as the one from Start may be, this callback just joins it, and
  // the timeout and delay given here have no effect.
  NetworkController::I()->CheckInternetConnection(
      [self](bool online) {
        if (!self) return;
        self->isOnline = online;
        if (self->isOnline != self->previouslyOnline) self->ConnectivityChanged();
      },
      kCheckTimeout, delayed);
  timer = timeBetweenChecks;
}

void ContinuousOnlineCheck::ConnectivityChanged() {
  OnConnectionStateChanged(isOnline);
  previouslyOnline = isOnline;
}

void OnlineCallbackActiveStateHandler::OnEnable() {
  // Instance makes a check when the scene has none, so this handler does not depend on one being
  // placed there.
  Subscribed.To(ContinuousOnlineCheck::Instance()->OnConnectionStateChanged, this,
                &OnlineCallbackActiveStateHandler::OnConnectionStateChanged);
}

void OnlineCallbackActiveStateHandler::OnConnectionStateChanged(bool online) {
  if (gameObjects.empty()) return;
  if (online && !subscribeToOnlineCallbacks) return;
  if (!online && !subscribeToOfflineCallbacks) return;
  const OnlineState state = online ? OnlineState::Online : OnlineState::Offline;
  for (const Ref<GameObject>& object : gameObjects) {
    // With Offline as the chosen state, going offline shows the objects and going online hides
    // them, the latter only if online callbacks are subscribed too.
    if (object) object->SetActive(state == gameObjectsActiveOnState);
  }
}

}  // namespace kivo
