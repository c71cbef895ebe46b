#include "online/post_office/gift_indicators.h"

#include "engine/data/register.h"
#include "engine/graphics/renderer.h"
#include "online/connectivity/continuous_online_check.h"
#include "online/gifts/gift_service_manager.h"

namespace kivo {

REGISTER_COMPONENT(HasPendingGiftsToggle, Behaviour, enableWhenGiftsAvailable, enableWhenNoGiftsAvailable);
REGISTER_COMPONENT(GiftStartScreenIcon, Behaviour);

void HasPendingGiftsToggle::OnEnable() {
  GiftServiceManager::Instance();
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
