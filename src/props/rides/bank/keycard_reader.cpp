/*
 * Checks the card in a slot and switches props, the scrolling area and two sets of things to
 * match. Inserting or removing a card only notes the change and schedules or drops a check; Update
 * runs DoStuff once the delay is over, and Start runs it directly for a card already in the slot.
 * Separately, LateUpdate lets the blocker's switch enable or disable the container.
 */
#include "props/rides/bank/keycard_reader.h"

#include "core/containers/container.h"
#include "core/items/item.h"
#include "core/tags/tag_behaviour.h"
#include "engine/data/register.h"
#include "engine/scene/time.h"
#include "interactions/tappables/effect_object.h"
#include "navigation/scrolling/scrolling_background.h"

namespace kivo {

REGISTER_COMPONENT(KeycardReader, Behaviour, tag, validationTime, keycardContainer, keycardContainerBlocker,
                   objectsToRevealOnSuccess, objectsToRevealOnFail, effectObjectsToTap, correctCardSound,
                   wrongCardSound);
REGISTER_SWITCHES(KeycardReader, effectObjectsToTap);
REGISTER_STATE(KeycardReader, keycard, timeAtStartValidate, shouldValidateKeycard, shouldMoveCamera);

namespace {

/// Cards put in while the bank loads are its saved state; the first frame shows them.
constexpr float kLoadingSeconds = 1;
/// Where a hidden thing waits, far out of view.
const Vector2 kHiddenAt(-100, 100);

void Reveal(const Ref<ComponentContainer>& thing, bool shown) {
  if (!thing) return;
  // A shown thing goes to its parent's origin, not to where it stood before, so its place in the
  // scene has to come from the parent. Its z is kept either way.
  const Vector2 at = shown ? Vector2(0, 0) : kHiddenAt;
  thing->GetObject()->SetLocalPosition(thing->GetObject()->LocalPosition().WithX(at.x).WithY(at.y));
  // Sorted again where it now stands, or it stays as far back as it was far away.
  thing->DepthSorting.Sort();
}

}  // namespace

bool KeycardReader::DoesAcceptKeycard(const Ref<Item>& keycard, Tag acceptedTag) {
  return keycard && keycard->TagBehaviour && keycard->TagBehaviour->Tags.Contains(acceptedTag);
}

void KeycardReader::OnEnable() {
  if (!keycardContainer) return;
  Subscribed.To(keycardContainer->DepthSorting.OnAttachPost, this, &KeycardReader::OnInsertKeycard);
  Subscribed.To(keycardContainer->DepthSorting.OnDetachPost, this, &KeycardReader::OnRemoveKeycard);
}

void KeycardReader::Start() {
  keycard = keycardContainer ? keycardContainer->GetComponentInChildren<Item>(Inactive::Include) : nullptr;
  DoStuff();
}

void KeycardReader::DoStuff() {
  const bool accepted = DoesAcceptKeycard(keycard, tag);
  const TappableObject::StateEnum target = TappableObject::StateFor(accepted);
  for (const Ref<EffectObject>& prop : effectObjectsToTap) {
    // Props already in the wanted state are left alone, so a second refused card does not set them
    // again.
    if (prop && prop->Tappable.State != target) prop->Tappable.SetState(target, false, false);
  }
  if (const Ref<ScrollingBackground> scroller = ScrollingBackground::GetInstance()) {
    scroller->SwitchToAlternativeArea(accepted, shouldMoveCamera);
  }
  shouldMoveCamera = false;
  // An empty slot is refused as well, but without a sound.
  if (keycard) {
    if (accepted) {
      correctCardSound.Play();
    } else {
      wrongCardSound.Play();
    }
  }
  for (const Ref<ComponentContainer>& thing : objectsToRevealOnSuccess) Reveal(thing, accepted);
  for (const Ref<ComponentContainer>& thing : objectsToRevealOnFail) Reveal(thing, !accepted);
}

void KeycardReader::OnInsertKeycard(Ref<ComponentContainer> thing) {
  keycard = thing.As<Item>();
  // A check that is already waiting keeps its start time and will simply look at the new card.
  // During loading the card is remembered, but no check is scheduled.
  if (shouldValidateKeycard || Time::SinceSceneLoad() <= kLoadingSeconds) return;
  timeAtStartValidate = Time::Now();
  shouldValidateKeycard = true;
  shouldMoveCamera = true;
}

void KeycardReader::OnRemoveKeycard(Ref<ComponentContainer> /*thing*/) {
  keycard = nullptr;
  // A card pulled out before its check drops the check; otherwise the slot is checked at the next update.
  shouldValidateKeycard = !shouldValidateKeycard;
  shouldMoveCamera = true;
  // Backdated by the whole delay, so that the wait in Update is already over. With a delay of 0.5,
  // a card removed at 10 gives a start of 9.5, and the 0.5 seconds between them are no longer
  // below the delay.
  timeAtStartValidate = Time::Now() - validationTime;
}

void KeycardReader::Update() {
  if (!shouldValidateKeycard || Time::Now() - timeAtStartValidate < validationTime) return;
  shouldValidateKeycard = false;
  DoStuff();
}

void KeycardReader::LateUpdate() {
  if (!keycardContainerBlocker || !keycardContainer) return;
  const bool open = keycardContainerBlocker->Tappable.IsOn();
  // The container's state is compared first, so SetEnabled is called only on a change and not
  // every frame.
  if (!open && keycardContainer->IsEnabled()) keycardContainer->SetEnabled(false);
  if (open && !keycardContainer->IsEnabled()) keycardContainer->SetEnabled(true);
}

}  // namespace kivo
