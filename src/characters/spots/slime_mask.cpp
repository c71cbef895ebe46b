/*
 * Turns the wearer's skin to the slime's colour and wraps things that the wearer's hands receive.
 * Attaching to a character's face starts MoveToFace, which waits for the fall to end before the
 * effects, the hand events and the recolouring begin. A received item is wrapped after a delay.
 * Detaching ends in LetGo, which restores the skin and drops the hand events. currentCharacter
 * ties these together: while it is null, Update does nothing.
 */
#include "characters/spots/slime_mask.h"

#include "characters/character/character.h"
#include "characters/rig/character_part_helper.h"
#include "characters/spots/mask_spot.h"
#include "core/attaching/hand.h"
#include "core/items/item.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "online/wrapping/wrapping_spot.h"
#include "render/animation/mesh_animator.h"
#include "scenes/world/zell_extensions.h"

namespace kivo {

REGISTER_COMPONENT(SlimeMask, Behaviour, skinColor, timeBeforeWrapHeldObject, wrappings, onAttachParticlesPrefab,
                   onDetachParticlesPrefab, onAttachSound, maskItem);
REGISTER_STATE(SlimeMask, currentCharacter, hasFinishedMoveToFace);

namespace {

/// The wearer of a mask spot, when it is a character.
Ref<Character> WearerOf(const Ref<ComponentContainer>& parent) {
  // Any parent but a mask spot gives null, as does a pet's face, so carrying the mask in a hand
  // has no effect.
  const Ref<MaskSpot> spot = parent.As<MaskSpot>();
  return spot && spot->Owner ? spot->Owner.As<Character>() : nullptr;
}

Vector3 HeadPosition(const Character& character) {
  const Ref<kivo::CharacterPartHelper> rig = character.CharacterPartHelper;
  return rig && rig->HeadAnimator ? rig->HeadAnimator->Position() : character.Position();
}

}  // namespace

void SlimeMask::OnValidate() {
  if (!maskItem) maskItem = GetComponent<Item>();
}

void SlimeMask::OnEnable() {
  if (!maskItem) maskItem = GetComponent<Item>();
  if (!maskItem) return;
  Subscribed.To(maskItem->OnAttachedTo, this, &SlimeMask::OnAttached);
  Subscribed.To(maskItem->OnDetachedTo, this, &SlimeMask::OnDetached);
}

void SlimeMask::OnAttached(const Ref<ComponentContainer>& parent) {
  const Ref<Character> wearer = WearerOf(parent);
  if (!wearer) return;
  currentCharacter = wearer;
  StartRoutine(MoveToFace());
}

Routine SlimeMask::MoveToFace() {
  // Holds Update back, so the skin keeps its colour while the mask is still falling.
  hasFinishedMoveToFace = false;
  while (maskItem && maskItem->Falling) co_await NextFrame();
  hasFinishedMoveToFace = true;
  // The mask may have been taken off during the wait, in which case LetGo has already cleared the
  // wearer.
  if (!currentCharacter) co_return;
  onAttachSound.Play(-1, false);
  if (currentCharacter->MaskSpot) {
    CreateParticles(onAttachParticlesPrefab, currentCharacter->MaskSpot->GetObject(), HeadPosition(*currentCharacter));
  }
  for (const Ref<Hand>& hand : {currentCharacter->LeftHand, currentCharacter->RightHand}) {
    // Hand events are kept apart from Subscribed, so LetGo can drop them while the mask goes on
    // hearing its own attach and detach.
    if (hand) wearerHands_.To(hand->OnRecieveObject, this, &SlimeMask::OnHeldObject);
  }
}

void SlimeMask::Update() {
  if (!currentCharacter || !hasFinishedMoveToFace) return;
  // Whatever else recolours the skin, the slime comes back.
  if (!(currentCharacter->LastAssignedSkinColor == skinColor)) {
    currentCharacter->SetBodyShaderColor(skinColor, SkinHelper::ColorTypeEnum::SkinColor);
  }
}

void SlimeMask::OnDetached(const Ref<ComponentContainer>& parent) {
  const Ref<MaskSpot> spot = parent.As<MaskSpot>();
  if (!spot || !spot->Owner || !currentCharacter) return;
  LetGo();
}

// The caller must make sure that there is a wearer. The local copy is used throughout, and
// currentCharacter is cleared so that Update does not bring the slime colour back.
void SlimeMask::LetGo() {
  const Ref<Character> wearer = currentCharacter;
  // The natural colour is read from the character's features, so nothing had to be stored when the
  // mask went on.
  wearer->SetBodyShaderColor(wearer->FeatureSet.SkinColor.Color, SkinHelper::ColorTypeEnum::SkinColor);
  CreateParticles(onDetachParticlesPrefab, wearer->GetObject(), HeadPosition(*wearer));
  wearerHands_.Clear();
  currentCharacter = nullptr;
}

void SlimeMask::OnHeldObject(const Ref<ComponentContainer>& held) {
  // The tag keeps a slime wrapping that reaches a hand from being wrapped in turn.
  if (!held || held->HasTag(Tag::IsSlimeWrapping)) return;
  const Ref<Item> item = held.As<Item>();
  if (!item || !item->Wrappable || wrappings.empty() || !maskItem) return;
  maskItem->StartCountedCoroutine(Wrap(item, wrappings[Random::Range(0, wrappings.Count())]));
}

// The item and wrapper are taken by value because the routine outlives the call that started it.
// An item already waiting is skipped, so passing it from hand to hand during the delay wraps it
// once.
Routine SlimeMask::Wrap(Ref<Item> item, KivoPrefabReference wrapper) {
  if (objectsToWrap.Contains(item)) co_return;
  objectsToWrap.Add(item);
  // However the wait ends (the mask taken off, the scene left, the item eaten), the item may be wrapped again.
  struct Waiting {
    // A destructor also runs when the routine is destroyed during its wait, where a statement
    // after the wait would never be reached.
    ~Waiting() { objectsToWrap.Remove(item); }
    Ref<Item> item;
  } const waiting{item};
  co_await Seconds(timeBeforeWrapHeldObject);
  // The item may have gone during the delay.
  if (item) WrappingSpot::CreateWrapper(item, wrapper, false, false, true);
}

void SlimeMask::CreateParticles(const Ref<GameObject>& prefab, const Ref<GameObject>& parent, Vector3 position) const {
  if (!prefab || !parent) return;
  const Ref<GameObject> made = ZellExtensions::SpawnUnique(prefab, Vector3(), Quaternion(), "");
  const Ref<ParticleSystem> particles =
      made ? made->GetComponentInChildren<ParticleSystem>(Inactive::Include) : nullptr;
  if (!particles) return;
  particles->GetObject()->SetParent(parent);
  // Set after the parenting and in world space, so the parent's own position does not shift it; z
  // is put at 0 whatever the head's depth.
  particles->GetObject()->SetPosition({position.x, position.y, 0});
}

}  // namespace kivo
