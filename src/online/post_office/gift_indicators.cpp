/*
 * Three behaviours turn the state of gifts and connection into what the player sees. The toggle
 * compares the gift service's answer with its stored flag in Update and rewrites its two object
 * lists only when they differ. The other two do not poll: they subscribe to the connection check
 * when enabled and act inside its event, one by switching a renderer, the other by swapping a
 * mesh.
 */
#include "online/post_office/gift_indicators.h"

#include "engine/data/register.h"
#include "engine/graphics/renderer.h"
#include "navigation/map/skewable_map_object.h"
#include "online/connectivity/continuous_online_check.h"
#include "online/gifts/gift_service_manager.h"
#include "render/mesh/svg_mesh_interface.h"

namespace kivo {

REGISTER_COMPONENT(HasPendingGiftsToggle, Behaviour, enableWhenGiftsAvailable, enableWhenNoGiftsAvailable);
REGISTER_COMPONENT(GiftStartScreenIcon, Behaviour);
REGISTER_COMPONENT(PostOfficeGiftIconAnimator, Behaviour, hasGiftSVG, noGiftSVG);

void HasPendingGiftsToggle::OnEnable() {
  GiftServiceManager::Instance();
  // Called without a comparison: the flag starts false, so with no gifts waiting Update would see
  // no difference and leave the lists as the scene set them.
  Refresh();
}

void HasPendingGiftsToggle::Update() {
  if (GiftServiceManager::HasUnlockableGifts() != hasUnlockableGifts) Refresh();
}

void HasPendingGiftsToggle::Refresh() {
  hasUnlockableGifts = GiftServiceManager::HasUnlockableGifts();
  for (const Ref<GameObject>& object : enableWhenGiftsAvailable) {
    if (object) object->SetActive(hasUnlockableGifts);
  }
  for (const Ref<GameObject>& object : enableWhenNoGiftsAvailable) {
    if (object) object->SetActive(!hasUnlockableGifts);
  }
}

void GiftStartScreenIcon::Start() {
  renderer = GetComponent<Renderer>();
  // Hidden until a connection event says online.
  if (renderer) renderer->SetEnabled(false);
}

void GiftStartScreenIcon::OnEnable() {
  if (const Ref<ContinuousOnlineCheck> check = ContinuousOnlineCheck::Instance())
    Subscribed.To(check->OnConnectionStateChanged, this, &GiftStartScreenIcon::OnConnectionStateChanged);
}

void GiftStartScreenIcon::OnConnectionStateChanged(bool online) {
  if (renderer) renderer->SetEnabled(online);
}

}  // namespace kivo

namespace kivo {

void PostOfficeGiftIconAnimator::OnEnable() {
  meshInterface = GetComponent<SvgMeshInterface>();
  mapObject = GetComponent<SkewableMapObject>();
  if (const Ref<ContinuousOnlineCheck> check = ContinuousOnlineCheck::Instance())
    Subscribed.To(check->OnConnectionStateChanged, this, &PostOfficeGiftIconAnimator::OnConnectionStateChanged);
}

void PostOfficeGiftIconAnimator::OnConnectionStateChanged(bool online) {
  if (!meshInterface) return;
  meshInterface->SetMesh(online ? hasGiftSVG : noGiftSVG);
  if (mapObject) mapObject->OverrideShaderUpdate(true, false, true);
}

}  // namespace kivo
