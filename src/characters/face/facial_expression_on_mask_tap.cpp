/*
 * Follows a mask as it is put on and taken off, and remembers the wearer's face in between. A tap
 * on the item shows the expression on that face for the set duration; with no face remembered, it
 * does nothing.
 */
#include "characters/face/facial_expression_on_mask_tap.h"

#include "characters/face/face_animator.h"
#include "characters/spots/mask_spot.h"
#include "core/items/item.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(FacialExpressionOnMaskTap, Behaviour, newExpression, item, duration);

void FacialExpressionOnMaskTap::OnValidate() {
  if (!item) item = GetComponent<Item>();
}

void FacialExpressionOnMaskTap::OnEnable() {
  if (!item) return;
  Subscribed.To(item->StatelessTappable.OnTapped, this, &FacialExpressionOnMaskTap::OnButtonTap);
  Subscribed.To(item->OnAttachedTo, this, &FacialExpressionOnMaskTap::SetActiveCharacter);
  Subscribed.To(item->OnDetachedTo, this, &FacialExpressionOnMaskTap::ResetActiveFaceAnimator);
}

void FacialExpressionOnMaskTap::SetActiveCharacter(const Ref<ComponentContainer>& container) {
  // Attaching to any other container leaves the remembered face as it was.
  if (const Ref<MaskSpot> spot = container.As<MaskSpot>()) activeFaceAnimator = spot->FaceAnimator;
}

void FacialExpressionOnMaskTap::OnButtonTap() {
  if (activeFaceAnimator) activeFaceAnimator->SetExpressionTemporarily(newExpression, duration);
}

}  // namespace kivo
