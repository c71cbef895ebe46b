/*
 * Switches the owner's tappable as characters attach to and detach from Surface. Awake keeps the
 * owner, OnOwnerEnable subscribes to the surface's depth sorting, and both handlers look up the
 * tappable again through the owner. Characters are not counted, so the first of two to leave
 * switches it off.
 */
#include "interactions/relays/remote_controlled.h"

#include "characters/character/character.h"
#include "characters/face/face_animator.h"
#include "core/items/item.h"
#include "engine/base/error.h"
#include "engine/data/register.h"
#include "interactions/tappables/scene_object.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

REGISTER_SUBCOMPONENT(RemoteControlled, KivoComponent, Surface, ChangeExpression, ExpressionTime, Expression);

void RemoteControlled::Awake(const Ref<ComponentContainer>& container) {
  owner = container;
  KivoComponent::Awake(container);
}

void RemoteControlled::OnOwnerEnable() {
  // A Surface assigned later gets no handlers until this runs again.
  if (!Enabled || !Surface) return;
  Subscribed.To(Surface->DepthSorting.OnAttachPost, this, &RemoteControlled::OnAttach);
  Subscribed.To(Surface->DepthSorting.OnDetachPost, this, &RemoteControlled::OnDetach);
}

void RemoteControlled::OnAttach(Ref<ComponentContainer> attacher) {
  const auto character = attacher.As<Character>();
  if (!character) return;
  if (ChangeExpression && character->FaceAnimator)
    character->FaceAnimator->SetExpressionTemporarily(Expression, ExpressionTime);
  // Also when already on: a second sitter switches it on once more.
  GetTappableObject().TurnOn(false, false);
}

void RemoteControlled::OnDetach(Ref<ComponentContainer> detacher) {
  if (!detacher.As<Character>()) return;
  TappableObject& tappable = GetTappableObject();
  if (tappable.IsOn()) tappable.TurnOff(false, false);
}

// SceneObject is tried before Item. The reference points into that object, so it must not be kept
// beyond the object's life.
TappableObject& RemoteControlled::GetTappableObject() const {
  if (const auto prop = owner.As<SceneObject>()) return prop->Tappable;
  if (const auto item = owner.As<Item>()) return item->Tappable;
  Raise("{}'s owner is not a type that has a tappable!", owner ? owner->GetObject()->HierarchyName() : std::string());
}

}  // namespace kivo
