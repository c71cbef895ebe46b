/*
 * Turns one particular stack of things into a hat and drives what the hat does to its wearer. The
 * stack is recognised by a text of identity numbers; on a match its base is destroyed and the
 * spawned hat takes its place. The hat's attach and detach events then do the rest: putting it on
 * starts a colour fade and hooks the wearer's hands, taking it off undoes both. The handlers share
 * one `HatState`, which lives as long as one of them holds it.
 */
#include "puzzles/secrets/easter.h"

#include <memory>

#include "characters/character/character.h"
#include "characters/face/face_animator.h"
#include "characters/spots/hair_spot.h"
#include "characters/spots/hat_spot.h"
#include "core/attaching/hand.h"
#include "core/containers/container.h"
#include "core/items/item.h"
#include "core/resource_packages/resource_package_general.h"
#include "core/tags/tag.h"
#include "engine/base/log.h"
#include "engine/scene/time.h"
#include "online/wrapping/wrapping_spot.h"
#include "scenes/migration/id_component_hashes_migration_helper.h"
#include "scenes/world/zell_extensions.h"

namespace kivo {

namespace {

// Bounds the walk up a stack, so a text holds at most 100 numbers: the base and 99 things above
// it.
constexpr int kMostStackedThings = 99;
constexpr Color kIceColour(0.659f, 0.875f, 0.996f, 1);

/// What the handlers of one secret hat share.
struct HatState {
  List<KivoPrefabReference> templates;
  Ref<Item> createdItem;
  /// The handlers that the worn hat puts on its wearer's hands, one key for each hand.
  Subscriptions onHands;
};

/// Whether the hat still hangs on that character's hat spot.
bool IsWornBy(const Ref<Item>& hat, const Ref<Character>& character) {
  // The wearer is compared too, so a hat that has moved on to another character no longer counts
  // for the first one.
  if (!hat || !character) return false;
  const Ref<GameObject> parent = hat->GetObject()->Parent();
  const Ref<HatSpot> spot = parent ? parent->GetComponentInParent<HatSpot>() : nullptr;
  return spot && spot->GetObject()->GetComponentInParent<Character>() == character;
}

// `Effect` blends from the same `PrevColor` and `SkinColor`, so these are the colours from before
// the fade.
void RestoreColours(const Ref<Character>& character, bool react) {
  if (character->FrontHairSpot) {
    character->FrontHairSpot->ChangeColor(character->FrontHairSpot->PrevColor(), HairSpot::DyeTypeEnum::Real, react,
                                          !react);
  }
  character->SetBodyShaderColor(Color(character->SkinColor), SkinHelper::ColorTypeEnum::SkinColor);
}

void ShowFace(const Ref<Character>& character, FaceExpressionEnum expression, float seconds) {
  if (character && character->FaceAnimator) character->FaceAnimator->SetExpressionTemporarily(expression, seconds);
}

/// The handler that the worn hat puts on each of its wearer's hands.
void OnAttachToHands(const std::shared_ptr<HatState>& state, const Ref<Character>& wearer, const Ref<Hand>& hand,
                     const Ref<ComponentContainer>& attached) {
  // A hat that went without a detach from its spot (destroyed there, or gone with the scene while the body was
  // pooled) leaves no freezing hands behind: the handler takes itself away.
  if (!IsWornBy(state->createdItem, wearer)) {
    if (hand) state->onHands.End(hand.Get());
    return;
  }
  const Ref<PlaysetObject> thing = attached.As<PlaysetObject>();
  // Ice wrappings are passed over, so that a frozen thing in the hand is not frozen once more.
  if (!thing || thing->HasTag(Tag::IsIceWrapping)) return;
  const Ref<GameObject> parent = thing->GetObject()->Parent();
  const Ref<Character> character = thing->GetObject()->GetComponentInParent<Character>();
  const Ref<Hand> holder = parent ? parent->GetComponent<Hand>() : nullptr;
  // Only a thing hanging directly on a hand goes on from here; one nested deeper, or already gone
  // from the hand, is left alone.
  if (!character || !holder) return;
  const List<Ref<GameObject>> held = holder->GetObject()->Children();
  // The sound comes from the first thing in the hand, which need not be the one just attached.
  const Ref<Item> first = held.empty() ? nullptr : held[0]->GetComponent<Item>();
  if (first) first->StatelessTappable.TapSounds.Play(-1, false);
  ShowFace(character, FaceExpressionEnum::Blink, 1);
  // Without a second template the sound and the blink still come, but nothing freezes.
  if (state->templates.Count() > 1) {
    thing->StartCountedCoroutine(Easter::FreezeLater(thing, character, state->templates[1]));
  }
}

void ForEachHand(const Ref<Character>& character, const std::function<void(const Ref<Hand>&)>& action) {
  for (const Ref<Hand>& hand : character->GetObject()->GetComponentsInChildren<Hand>()) action(hand);
}

void OnHatOn(const std::shared_ptr<HatState>& state, const Ref<ComponentContainer>& to) {
  const Ref<HatSpot> spot = to.As<HatSpot>();
  const Ref<Character> character = spot ? spot->GetObject()->GetComponentInParent<Character>() : nullptr;
  // The event also comes for places other than a head; there the cast gives null and nothing
  // starts.
  if (!character || !state->createdItem) return;
  ForEachHand(character, [&](const Ref<Hand>& hand) {
    // Keyed by the hand, so that `OnHatOff` or the handler itself can end one hand's subscription
    // without touching the other.
    state->onHands.For(hand.Get(), hand->DepthSorting.OnAttachPost, state->createdItem.Get(),
                       [state, character, hand](const Ref<ComponentContainer>& attached) {
                         OnAttachToHands(state, character, hand, attached);
                       });
  });
  ShowFace(character, FaceExpressionEnum::Surprised, 2);
  state->createdItem->StartCountedCoroutine(Easter::Effect(state->createdItem, spot->GetObject(), character));
}

void OnHatOff(const std::shared_ptr<HatState>& state, const Ref<ComponentContainer>& from) {
  const Ref<HatSpot> spot = from.As<HatSpot>();
  const Ref<Character> character = spot ? spot->GetObject()->GetComponentInParent<Character>() : nullptr;
  if (!character) return;
  // Restores at once and without a reaction. If the fade still runs, it finds the hat gone from
  // the spot on its next pass and restores again, this time with the reaction.
  RestoreColours(character, false);
  ForEachHand(character, [&](const Ref<Hand>& hand) { state->onHands.End(hand.Get()); });
  ShowFace(character, FaceExpressionEnum::Happy, 1.2f);
}

}  // namespace

uint32_t Easter::LegacyIdentityHash(const IDcomponent& id) {
  // The sum is kept to 32 bits and wraps: a scene hash of 4294967295 with the id 2 gives 1.
  return static_cast<uint32_t>(IDComponentHashesMigrationHelper::ComputeSceneHash(id.OriginalScene)) + id.SceneID;
}

std::string Easter::StackText(const Ref<PlaysetObject>& playsetObject) {
  std::string text;
  try {
    Ref<PlaysetObject> current = playsetObject;
    // The numbers are joined in decimal without a separator: 12 followed by 345 reads 12345. A
    // trigger text has to be written the same way.
    text = std::to_string(LegacyIdentityHash(current->MySaveState.MyID));
    // Collected once for the whole stack, since the things stacked higher are found below the base
    // object. Each step then picks the stackable container that belongs to the current thing.
    const List<Ref<Container>> containers = current->GetObject()->GetComponentsInChildren<Container>();
    for (int i = 0; i < kMostStackedThings; ++i) {
      Ref<Container> stack;
      for (const Ref<Container>& container : containers) {
        if (container->Owner == current && container->Type == Container::ContainerType::Stackable) {
          stack = container;
          break;
        }
      }
      // The top of the stack ends the walk. Where a container holds several things, only the first
      // is followed.
      if (!stack || !stack->HasContent || stack->ListContents().empty()) break;
      current = stack->ListContents()[0];
      text += std::to_string(LegacyIdentityHash(current->MySaveState.MyID));
    }
  } catch (const std::exception&) {
    // A thing without a record: the text so far is compared, and it does not match.
  }
  return text;
}

void Easter::IceHoleSecret(Ref<PlaysetObject>& playsetObject, const List<KivoPrefabReference>& templates,
                           const std::string& triggerText) {
  // The null test has to come before `StackText`, which reads the object's identity straight away.
  if (!playsetObject || templates.empty() || StackText(playsetObject) != triggerText) return;
  const Ref<GameObject> original = templates[0].GetPrefab();
  if (!original) {
    Log::Warning("The ice hole's secret has no template");
    return;
  }
  const Ref<GameObject> made = ZellExtensions::SpawnUnique(original, playsetObject->GetObject()->Position(),
                                                           Quaternion(), templates[0].KivoPrefabGUID);
  auto state = std::make_shared<HatState>(HatState{templates, made->GetComponent<Item>(), {}});
  // Remembered before the detach and the destruction, since the hat is to hang in the same place.
  const Ref<GameObject> parent = playsetObject->GetObject()->Parent();
  playsetObject->DepthSorting.DetachFromParentDepthSorter();
  Destroy(playsetObject->GetObject());
  // The caller's own reference changes: it now holds the hat, or null when the spawned object has
  // no `Item`.
  playsetObject = state->createdItem;
  if (!state->createdItem) return;
  // Attached before the handlers are added, so this first placing does not reach `OnHatOn`.
  state->createdItem->DepthSorting.AttachToParentDepthSorter(parent, false, -1);
  state->createdItem->OnAttachedTo.Add(state->createdItem.Get(),
                                       [state](const Ref<ComponentContainer>& to) { OnHatOn(state, to); });
  state->createdItem->OnDetachedTo.Add(state->createdItem.Get(),
                                       [state](const Ref<ComponentContainer>& from) { OnHatOff(state, from); });
}

Routine Easter::FreezeLater(Ref<PlaysetObject> obj, Ref<Character> character, KivoPrefabReference wrapper) {
  co_await Seconds(1);
  // The thing may have been destroyed during the second of waiting.
  if (!obj) co_return;
  // Frozen without the sparkle of an ordinary wrapping.
  const Ref<ResourcePackageGeneral> package = ResourcePackageGeneral::Instance();
  Ref<AudioClip> sparkle;
  // The package is shared, so its sound is taken out for this one call and put back right after.
  // No wait may come in between, or other wrappings would be silent meanwhile.
  if (package) sparkle = std::exchange(package->Sfx_Sparkle, nullptr);
  WrappingSpot::CreateWrapper(obj, wrapper, false, false, true);
  if (package) package->Sfx_Sparkle = sparkle;
  if (character) ShowFace(character, FaceExpressionEnum::Happy, 0.4f);
}

Routine Easter::Effect(Ref<Item> hat, Ref<GameObject> spot, Ref<Character> character) {
  float t = 0;
  bool first = true;
  while (hat && spot && character) {
    // The first pass skips this test, so the fade begins wherever the hat hangs at the moment the
    // routine starts.
    if (!first && !hat->GetObject()->IsAtOrBelow(spot)) {
      RestoreColours(character, true);
      co_return;
    }
    first = false;
    // After 2.5 of the 5 seconds `t` is 0.5 and the colours are halfway. Beyond 1 the blend stays
    // full, and the loop goes on applying the icy colours until the hat leaves.
    const float blend = Clamp01(t);
    if (character->FrontHairSpot) {
      const Color hair = Lerp(Color(character->FrontHairSpot->PrevColor()), Color::White(), blend);
      character->FrontHairSpot->ChangeColor(hair, HairSpot::DyeTypeEnum::Real, false, true);
    }
    character->SetBodyShaderColor(Lerp(Color(character->SkinColor), kIceColour, blend),
                                  SkinHelper::ColorTypeEnum::SkinColor);
    t += Time::Delta() / kFreezeSeconds;
    co_await NextFrame();
  }
}

}  // namespace kivo
