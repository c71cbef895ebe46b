/*
 * Passes a tap on the owner's stateless tappable to a target named by scene and id, once delay has
 * passed. OnEnable finds the owner's side, but the target is resolved only when serialization
 * reports that everything is loaded, so taps before that lead nowhere. OnOwnTap checks the target
 * and starts the coroutine that delivers the tap.
 */
#include "interactions/relays/remote_stateless_tapper.h"

#include "core/objects/component_container.h"
#include "engine/data/register.h"
#include "interactions/tappables/stateless_tappable_object.h"
#include "scenes/world/zell_serialization.h"

namespace kivo {

REGISTER_STRUCT(RemoteStatelessTapper::IDComponentRefStuct, OriginalScene, SceneID);
REGISTER_COMPONENT(RemoteStatelessTapper, Component, target, delay);
REGISTER_STATE(RemoteStatelessTapper, triggerTime);

Ref<StatelessTappableObject> RemoteStatelessTapper::GetStatelessTappableObject(
    const Ref<ComponentContainer>& container) {
  if (!container) return nullptr;
  for (const Ref<KivoComponent>& component : container->Components()) {
    if (const auto tappable = component.As<StatelessTappableObject>()) return tappable;
  }
  return nullptr;
}

void RemoteStatelessTapper::OnEnable() {
  ownComponentContainer = GetComponent<ComponentContainer>();
  ownStatelessTappable = GetStatelessTappableObject(ownComponentContainer);
  if (ownStatelessTappable) Subscribed.To(ownStatelessTappable->OnTapped, this, &RemoteStatelessTapper::OnOwnTap);
  serialization = ZellSerialization::Instance();
  if (serialization) Subscribed.To(serialization->OnLoadedAll, this, &RemoteStatelessTapper::OnLoadedAll);
}

void RemoteStatelessTapper::OnDisable() {
  // Found again after the next load.
  targetComponentContainer = nullptr;
  targetStatelessTappable = nullptr;
}

void RemoteStatelessTapper::OnLoadedAll() {
  const Ref<ComponentContainer>* found =
      serialization ? serialization->ComponentContainersInPlay.Find(IDcomponent(target.OriginalScene, target.SceneID))
                    : nullptr;
  if (!found || !*found) return;
  targetComponentContainer = *found;
  targetStatelessTappable = GetStatelessTappableObject(targetComponentContainer);
}

// Asked at the tap and again after the wait, because the target may have been disabled or have
// entered tap mode in between.
bool RemoteStatelessTapper::TargetCanBeTapped() const {
  return targetStatelessTappable && !targetStatelessTappable->IsInTapMode() && targetComponentContainer &&
         targetComponentContainer->IsActiveAndEnabled();
}

void RemoteStatelessTapper::OnOwnTap() {
  // Taps while one is on its way are not passed on.
  if (Time::Now() <= triggerTime || !TargetCanBeTapped() || !ownComponentContainer) return;
  // With a delay of 2, a tap at 10 sets 12. Taps at 11 and at exactly 12 are dropped by the check
  // above, and the coroutine delivers at the first frame from 12 on.
  triggerTime = Time::Now() + delay;
  ownComponentContainer->StartCountedCoroutine(HandleTapDelayed());
}

Routine RemoteStatelessTapper::HandleTapDelayed() {
  while (Time::Now() < triggerTime) co_await NextFrame();
  if (TargetCanBeTapped()) targetStatelessTappable->OnTap();
}

}  // namespace kivo
