/*
 * Shows the recipes in recipeMatches, lets the buttons page through them, and turns a full match
 * into one product that carries its ingredients, switched off, inside it. UpdateMachine draws the
 * screens for an index into the matches. Produce spawns the hidden product, sends the ingredients
 * to the pipe and sets off the animation; MachineFinishedProduct then puts the product on the
 * belt, and SetMachineReady clears ProducedItem and isRunning for the next round. ProducedItem has
 * to stay set in between, because arriving ingredients are attached to it. A save finishes the
 * tweens and delivers the product early.
 */
#include "props/machines/cafe/food_product_machine.h"

#include <fmt/format.h>

#include "core/items/item.h"
#include "engine/animation/animator.h"
#include "engine/animation/tweens.h"
#include "engine/data/register.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/time.h"
#include "engine/text/text_mesh.h"
#include "interactions/motion/coroutine_utils.h"
#include "props/machines/cafe/serializable_food_product_machine.h"
#include "render/animation/mesh_animator.h"
#include "render/mesh/svg_mesh_interface.h"
#include "scenes/world/zell_destroyer.h"
#include "scenes/world/zell_extensions.h"
#include "scenes/world/zell_serialization.h"
#include "world/collision/collision_area.h"
#include "world/surfaces/world_surface.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_STRUCT(FoodProductMachine::FoodProductIngredient, CombineID, SVGReference);
REGISTER_STRUCT(FoodProductMachine::FoodProductRecipe, Ingredients, EndProductPrefabReference, EndProductSVGReference);
REGISTER_COMPONENT(FoodProductMachine, ComponentContainer, SuckingZone, Recipes, SuckingZonePlatform_Success,
                   SuckingZonePlatform_Error, ShakableParts, OutputPositionTransform, NextButton, PrevButton,
                   NextButtonLight, PrevButtonLight, MakeProductButtonUnpressed, MakeProductButtonPressed,
                   ExtraPipeMakeProductButton, SuckingDestination, PipeAnimator, SmokeParticles, Sparkles,
                   GrayOverlayMainScreen, GrayOverlaySmallScreens, MainScreenBackground, MakeButtonSparkleParticles,
                   NumOfRecipesOnScreenText, SelectedProductMesh, IngredientMeshes, RecipeLights_Gray,
                   RecipeLights_Yellow, RecipeLights_Green, ConveyorBeltSurface, AudioClip_SuckingPipe,
                   AudioClip_MachineEngineLoop, AudioClip_TopLight, AudioClip_SuckingZoneAccept,
                   AudioClip_SuckingZoneDenied, AudioClip_FinalLight, AudioClip_ButtonClick, AudioClip_Sparkle,
                   AudioClip_SmokePuff, AudioClip_EndLight, AudioClip_MidMeterLoop);
REGISTER_STATE(FoodProductMachine, itemsOnSuckZone, selectedRecipeIndex, isRunning, lastItemAdded,
               serializedRecipeIndex, playMakeButtonSparkles, ProducedItem, SparklesActivatedAt);
REGISTER_METHODS(FoodProductMachine, ForceSelectNext, ForceStartMachine, TriggerRecipeButtonsBlink,
                 TriggerSuckingPipeSound, TriggerSuckingPipeAnimation, PlayAudioClip_TopLight, PlayAudioClip_EndLight,
                 PlayAudioClip_FinalLight, PlayAudioClip_Sparkle, PlayAudioClip_SmokePuff, SetShakingOfMachineEnabled,
                 MachineFinishedProduct, SetMachineReady);

namespace {

// A slot the recipe does not use is covered darker than one whose ingredient is missing.
constexpr float kCoverBrightnessOff = 0.7f;
constexpr float kCoverBrightnessMissing = 0.9f;
constexpr float kMakeButtonDelay = 0.1f;
constexpr int kBlinks = 5;
constexpr float kBlinkSeconds = 0.1f;
/// How the ingredients are squashed before they fly, one after another.
const Vector3 kSquash(0.7f, 1.3f, 1);
constexpr float kSquashSeconds = 0.5f;
constexpr float kSuckStagger = 0.2f;
constexpr float kSuckWait = 0.1f;
constexpr float kFlightSeconds = 0.5f;
/// The product stands this far into the output's floor, so that it lands at once.
constexpr float kOutputSink = 0.02f;
constexpr float kSparkleSeconds = 5;
constexpr int kSettleFrames = 3;
/// The shake while the machine works.
constexpr float kShakeSeconds = 10;
const Vector3 kShakeStrength(0.02f, 0.02f, 0);
constexpr int kShakeVibrato = 30;
constexpr float kShakeRandomness = 90;

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetRendererShown(const Ref<Component>& on, bool shown) {
  if (!on) return;
  if (const Ref<Renderer> renderer = on->GetComponent<Renderer>()) renderer->SetEnabled(shown);
}

void SetCover(const Ref<GameObject>& cover, bool shown, float brightness) {
  if (!cover) return;
  cover->SetActive(shown);
  if (const Ref<Renderer> renderer = cover->GetComponent<Renderer>())
    renderer->OwnMaterial()->SetFloat("_Brightness", brightness);
}

}  // namespace

void FoodProductMachine::OnEnable() {
  if (SuckingZone) {
    Subscribed.To(SuckingZone->DepthSorting.OnAttachPost, this, &FoodProductMachine::PutItemInZone);
    Subscribed.To(SuckingZone->DepthSorting.OnDetachPost, this, &FoodProductMachine::RemoveItemFromZone);
  }
  if (NextButton) {
    Subscribed.To(NextButton->OnPick, this, &FoodProductMachine::PressDownNextButton);
    Subscribed.To(NextButton->OnRelease, this, &FoodProductMachine::SelectNextRecipe);
  }
  if (PrevButton) {
    Subscribed.To(PrevButton->OnPick, this, &FoodProductMachine::PressDownPrevButton);
    Subscribed.To(PrevButton->OnRelease, this, &FoodProductMachine::SelectPrevRecipe);
  }
  // Both buttons start the machine alike. MakeProductButtonPressed gets no handler here: it is
  // what shows while the button is off.
  for (const Ref<GameObject>& button : {MakeProductButtonUnpressed, ExtraPipeMakeProductButton}) {
    if (!button) continue;
    if (const Ref<TouchInputParser> parser = button->GetComponent<TouchInputParser>()) {
      Subscribed.To(parser->OnRelease, this, &FoodProductMachine::StartMachine);
    }
  }
  Subscribed.To(ZellSerialization::GoingToSaveWorld, this, &FoodProductMachine::OnWillSaveWorld);
}

void FoodProductMachine::Start() { StartRoutine(RestoreSelectionSoon()); }

Routine FoodProductMachine::RestoreSelectionSoon() {
  co_await WaitForFrames(kSettleFrames);
  // The saved index is only a wish: one beyond the current matches becomes 0, and -1 means to look
  // for the recipe selected before.
  UpdateMachine(serializedRecipeIndex);
}

// The screens

int FoodProductMachine::FindPreviouslySelectedRecipeIndex() const {
  // Positions shift when the matches change, so the selection is found again by its recipe. If it
  // has moved from 0 to 2, this gives 2.
  for (int i = 0; i < recipeMatches.Count(); ++i) {
    if (recipeMatches[i].Recipe == selectedRecipe) return i;
  }
  return -1;
}

// Redraws everything for one match. An index of -1 keeps the recipe shown before, if it still
// matches; otherwise the first match is taken. With three matches, 5 is logged and becomes 0 too.
void FoodProductMachine::UpdateMachine(int index) {
  // Only the newest selection sets the make button: one that was full a moment ago must not switch it on later.
  makeButtonSoon_.Stop();
  if (index == -1) index = FindPreviouslySelectedRecipeIndex();
  SetShown(MainScreenBackground, !recipeMatches.empty());
  // selectedRecipe and selectedRecipeIndex are left as they are, so that the same recipe can be
  // picked up again once matches return. Code that uses the index must therefore check it against
  // the list.
  if (recipeMatches.empty()) {
    if (SelectedProductMesh) SelectedProductMesh->ResetMesh();
    for (int i = 0; i < IngredientMeshes.Count(); ++i) {
      if (IngredientMeshes[i]) IngredientMeshes[i]->ResetMesh();
      SetSmallScreenLightState(i, SmallScreenLightState::Gray);
      if (i < GrayOverlaySmallScreens.Count()) SetCover(GrayOverlaySmallScreens[i], true, kCoverBrightnessOff);
    }
    SetMakeButtonEnabled(false);
    SetRecipeButtonsEnabled(false);
    SetShown(GrayOverlayMainScreen, true);
    return;
  }
  if (index > recipeMatches.Count() - 1) {
    Log::Warning("Trying to select recipe index outside of bounds");
    index = 0;
  }
  index = std::max(index, 0);
  SetShown(GrayOverlayMainScreen, false);
  const FoodProductRecipeMatch& match = recipeMatches[index];
  selectedRecipe = match.Recipe;
  if (SelectedProductMesh) SelectedProductMesh->SetMesh(selectedRecipe->EndProductSVGReference);
  for (int i = 0; i < IngredientMeshes.Count(); ++i) {
    const Ref<GameObject> cover = i < GrayOverlaySmallScreens.Count() ? GrayOverlaySmallScreens[i] : nullptr;
    if (i >= selectedRecipe->Ingredients.Count()) {
      if (IngredientMeshes[i]) IngredientMeshes[i]->ResetMesh();
      SetSmallScreenLightState(i, SmallScreenLightState::Gray);
      SetCover(cover, true, kCoverBrightnessOff);
      continue;
    }
    if (IngredientMeshes[i]) IngredientMeshes[i]->SetMesh(selectedRecipe->Ingredients[i].SVGReference);
    // Match results are read for the first two slots only. An ingredient beyond them would be
    // shown as missing.
    if (i < 2 && match.IngredientMatches[i]) {
      SetSmallScreenLightState(i, SmallScreenLightState::Green);
      SetShown(cover, false);
    } else {
      SetSmallScreenLightState(i, SmallScreenLightState::Yellow);
      SetCover(cover, true, kCoverBrightnessMissing);
    }
  }
  if (NumOfRecipesOnScreenText) NumOfRecipesOnScreenText->Text = fmt::format("{}", recipeMatches.Count());
  selectedRecipeIndex = index;
  // Until the delay is over the button keeps its former state. A tap in that time on an incomplete
  // recipe is ignored, because Produce checks the match again.
  makeButtonSoon_ = EnableMakeButtonSoon(match.IsFullMatch());
  StartRoutine(makeButtonSoon_);
  SetRecipeButtonsEnabled(recipeMatches.Count() > 1);
  DepthSorting.CalculateBaseThickness();
}

Routine FoodProductMachine::EnableMakeButtonSoon(bool enable) {
  co_await Seconds(kMakeButtonDelay);
  // A start in the meantime keeps the button off until the machine is ready again.
  if (isRunning) co_return;
  SetMakeButtonEnabled(enable);
}

// Sets all three lights of a slot, so at most one colour is left on. A list too short for the
// index, or with an empty entry, is passed over.
void FoodProductMachine::SetSmallScreenLightState(int index, SmallScreenLightState state) {
  const auto show = [index](const List<Ref<SvgMeshInterface>>& lights, bool shown) {
    if (index < lights.Count() && lights[index]) lights[index]->GetObject()->SetActive(shown);
  };
  show(RecipeLights_Gray, state == SmallScreenLightState::Gray);
  show(RecipeLights_Yellow, state == SmallScreenLightState::Yellow);
  show(RecipeLights_Green, state == SmallScreenLightState::Green);
}

void FoodProductMachine::SetMakeButtonEnabled(bool enable) {
  SetShown(MakeProductButtonUnpressed, enable);
  SetShown(ExtraPipeMakeProductButton, enable);
  SetShown(MakeProductButtonPressed, !enable);
  if (MakeButtonSparkleParticles) {
    // An effect that is already playing is not started over. Produce clears
    // playMakeButtonSparkles, and while it is off the button comes on without sparkles.
    if (enable && !MakeButtonSparkleParticles->IsPlaying() && playMakeButtonSparkles)
      MakeButtonSparkleParticles->Play();
    if (!enable && MakeButtonSparkleParticles->IsPlaying()) MakeButtonSparkleParticles->Stop();
  }
  DepthSorting.CalculateBaseThickness();
}

void FoodProductMachine::SetRecipeButtonsEnabled(bool enable) {
  if (NextButton) NextButton->GetObject()->SetActive(enable);
  if (PrevButton) PrevButton->GetObject()->SetActive(enable);
}

void FoodProductMachine::TriggerRecipeButtonsBlink() { StartRoutine(BlinkRecipeButtons()); }

Routine FoodProductMachine::BlinkRecipeButtons() {
  // Five rounds of 0.1 seconds on and 0.1 off take one second and end with both lights off.
  for (int i = 0; i < kBlinks; ++i) {
    SetShown(NextButtonLight, true);
    SetShown(PrevButtonLight, true);
    co_await Seconds(kBlinkSeconds);
    SetShown(NextButtonLight, false);
    SetShown(PrevButtonLight, false);
    co_await Seconds(kBlinkSeconds);
  }
}

void FoodProductMachine::RotateSelectedRecipe(Direction direction) {
  if (recipeMatches.empty()) {
    UpdateMachine(-1);
    return;
  }
  // Wraps at both ends: with three matches, a step of one on from 2 gives 3 % 3 = 0, and a step
  // back from 0 gives -1, which becomes 2.
  int next = selectedRecipeIndex + static_cast<int>(direction);
  if (next < 0) next = recipeMatches.Count() - 1;
  UpdateMachine(next % recipeMatches.Count());
}

void FoodProductMachine::SetProductAndIngredientMeshesActive(bool active) {
  if (SelectedProductMesh) SelectedProductMesh->GetObject()->SetActive(active);
  for (const Ref<SvgMeshInterface>& mesh : IngredientMeshes) {
    if (mesh) mesh->GetObject()->SetActive(active);
  }
}

void FoodProductMachine::TurnOfSmallIngredientScreens() {
  for (int i = 0; i < 2; ++i) {
    if (i < GrayOverlaySmallScreens.Count()) SetShown(GrayOverlaySmallScreens[i], true);
    SetSmallScreenLightState(i, SmallScreenLightState::Gray);
  }
}

// Touches

void FoodProductMachine::PressDownNextButton(const VTouch& /*touch*/, bool /*insideTouchArea*/) {
  // Only the picture goes; the object stays active, so that it can still get the release that
  // brings the picture back.
  SetRendererShown(NextButton, false);
}

void FoodProductMachine::PressDownPrevButton(const VTouch& /*touch*/, bool /*insideTouchArea*/) {
  SetRendererShown(PrevButton, false);
}

void FoodProductMachine::SelectNextRecipe(const VTouch& /*touch*/, bool /*insideTouchArea*/) { ForceSelectNext(); }

void FoodProductMachine::ForceSelectNext() {
  // Stopping first makes quick taps restart the click.
  AudioClip_ButtonClick.Stop();
  AudioClip_ButtonClick.Play();
  SetRendererShown(NextButton, true);
  RotateSelectedRecipe(Direction::Next);
}

void FoodProductMachine::SelectPrevRecipe(const VTouch& /*touch*/, bool /*insideTouchArea*/) {
  AudioClip_ButtonClick.Stop();
  AudioClip_ButtonClick.Play();
  SetRendererShown(PrevButton, true);
  RotateSelectedRecipe(Direction::Prev);
}

void FoodProductMachine::StartMachine(const VTouch& /*touch*/, bool /*insideTouchArea*/) { Produce(); }

void FoodProductMachine::ForceStartMachine() { Produce(); }

bool FoodProductMachine::IsCurrentSelectionMatching() const {
  // The index can outlast the matches it was made for, as UpdateMachine keeps it when the list
  // runs empty, so both bounds are checked.
  return selectedRecipeIndex >= 0 && selectedRecipeIndex < recipeMatches.Count() &&
         recipeMatches[selectedRecipeIndex].IsFullMatch();
}

// Production

void FoodProductMachine::Produce() {
  // A second start while the first runs would strand the first product with its ingredients.
  if (isRunning) return;
  if (selectedRecipeIndex == -1 || recipeMatches.empty() || !IsCurrentSelectionMatching()) return;
  // A copy, since recipeMatches may change while the ingredients are still on their way.
  const FoodProductRecipeMatch match = recipeMatches[selectedRecipeIndex];

  SetProductAndIngredientMeshesActive(false);
  SetMakeButtonEnabled(false);
  SetRecipeButtonsEnabled(false);
  SetShown(MainScreenBackground, false);
  TurnOfSmallIngredientScreens();

  const KivoPrefabReference& reference = match.Recipe->EndProductPrefabReference;
  const Ref<GameObject> prefab = reference.GetPrefab();
  if (prefab) {
    const Ref<Item> prefabItem = prefab->GetComponent<Item>();
    const float turn = prefabItem ? prefabItem->OnShelfRotation : 0;
    const Vector3 output = OutputPositionTransform ? OutputPositionTransform->Position() : GetObject()->Position();
    const Ref<GameObject> product =
        ZellExtensions::SpawnUnique(prefab, output, Quaternion::Euler(0, 0, turn), reference.KivoPrefabGUID);
    ProducedItem = product ? product->GetComponent<Item>() : nullptr;
    productOnBelt_ = false;
    if (ProducedItem) {
      product->SetActive(false);
      if (const Ref<CollisionArea>& ground = ProducedItem->GroundBox()) {
        const Vector3 position = product->Position();
        const float bottom = ground->GetBottomWorldPoint().y;
        // Lifts the product by the distance from its ground box's bottom to its origin, less the
        // sink. At y 1 with the bottom at 0.7 it rises by 0.28 to 1.28, and its bottom stands at
        // 0.98, 0.02 below the output.
        product->SetPosition(position.WithY(position.y + (position.y - bottom - kOutputSink)));
      }
    }
  }

  // An item that satisfies both ingredients stands twice in the list: it is squashed, flown and finalised once, at
  // its first place; the others keep the delay of their own place.
  List<Ref<Item>> sucked;
  for (int k = 0; k < match.ItemsToSuck.Count(); ++k) {
    const Ref<Item>& item = match.ItemsToSuck[k];
    if (!item || sucked.Contains(item)) continue;
    sucked.Add(item);
    // Keeps the item from being picked up while it is squashed and flown.
    if (item->TouchParser) item->TouchParser->SetEnabled(false);
    for (const Ref<Renderer>& renderer : item->GetComponentsInChildren<Renderer>(Inactive::Include)) {
      // The scale is put on the objects that have a renderer, and
      // FinalizeIngredientItemAndChildToProduce sets those same ones back to 1.
      Tweens::Scale(renderer->GetObject(), kSquash, kSquashSeconds).SetDelay(k * kSuckStagger);
    }
    StartCountedCoroutine(Suck(item, match, k));
  }

  if (const Ref<Animator> animator = GetComponent<Animator>()) animator->SetTrigger("Play");
  playMakeButtonSparkles = false;
  // Holds off further starts, and a make button still waiting to come on, until SetMachineReady.
  isRunning = true;
}

// Flies one ingredient into the pipe. Item and match are taken by value, because the routine and
// the tween's callback outlive Produce's loop. For k = 2 the squash runs from 0.4 to 0.9 seconds
// and the flight from 0.5 to 1, so an item leaves while it is still being squashed.
Routine FoodProductMachine::Suck(Ref<Item> item, FoodProductRecipeMatch match, int k) {
  co_await Seconds(kSuckWait);
  if (!item) co_return;
  const Vector3 start = item->GetObject()->Position();
  // Without a destination the item flies on the spot, which still leads to the callback that
  // finalises it.
  const Vector3 mouth = SuckingDestination ? SuckingDestination->Position() : start;
  // The item's own z is kept, so the flight does not change its depth.
  Tweens::Move(item->GetObject(), Vector3(mouth.x, mouth.y, start.z), kFlightSeconds)
      .SetDelay(k * kSuckStagger)
      .SetEase(Ease::InExpo)
      .OnComplete(this, [this, item, match] {
        if (!item) return;
        // An ordinary item goes into the product whole. A slice combo is taken apart first: parts
        // named by the match are kept, the rest is destroyed.
        if (!item->Combine.IsSliceCombo) {
          FinalizeIngredientItemAndChildToProduce(item);
          return;
        }
        List<Ref<Item>> slots;
        List<Ref<Item>> others;
        for (const Ref<Item>& part : item->GetComponentsInChildren<Item>(Inactive::Include)) {
          if (std::ranges::find(match.IngredientMatches, part) != match.IngredientMatches.end()) {
            slots.Add(part);
          } else {
            others.Add(part);
          }
        }
        // Matched parts are taken out before the others are destroyed, since one may hang below a
        // part that goes.
        for (const Ref<Item>& slot : slots) {
          for (const Ref<Item>& below : slot->GetComponentsInChildren<Item>(Inactive::Include)) {
            // What hangs below a slot is loosened as well, so a matched part carries no unmatched
            // one into the product.
            below->DepthSorting.DetachFromParentDepthSorter();
          }
          FinalizeIngredientItemAndChildToProduce(slot);
        }
        for (const Ref<Item>& other : others) ZellDestroyer::Destroy(other->GetObject());
      });
}

void FoodProductMachine::FinalizeIngredientItemAndChildToProduce(const Ref<Item>& item) {
  item->DepthSorting.DetachFromParentDepthSorter();
  // Kept on the product rather than destroyed. With no product the item is just loosened and
  // hidden.
  if (ProducedItem) item->DepthSorting.AttachToParentDepthSorter(ProducedItem->GetObject(), false, -1);
  item->GetObject()->SetActive(false);
  // The item has just been switched off, so inactive objects must be included for the squash to be
  // undone.
  for (const Ref<Renderer>& renderer : item->GetComponentsInChildren<Renderer>(Inactive::Include)) {
    renderer->GetObject()->SetLocalScale(Vector3(1, 1, 1));
  }
}

void FoodProductMachine::MachineFinishedProduct() {
  // The save hook and the animation both call this: a product goes onto the belt once, and one already taken
  // off the belt stays where the child put it.
  if (!ProducedItem || productOnBelt_) return;
  // ProducedItem cannot serve as this mark, because it must stay set for ingredients that are
  // still to arrive.
  productOnBelt_ = true;
  if (ConveyorBeltSurface) ProducedItem->DepthSorting.AttachToParentDepthSorter(ConveyorBeltSurface->GetObject());
  ProducedItem->GetObject()->SetActive(true);
  StartRoutine(FollowProductWithSparkles(ProducedItem));
}

Routine FoodProductMachine::FollowProductWithSparkles(Ref<Item> product) {
  co_await WaitForFrames(kSettleFrames);
  if (SmokeParticles) SmokeParticles->Play();
  if (Sparkles) Sparkles->Play();
  SparklesActivatedAt = Time::Now();
  // Ends after five seconds, or earlier if the product is destroyed and its reference goes empty.
  while (Time::Now() - SparklesActivatedAt < kSparkleSeconds && product) {
    if (Sparkles) Sparkles->GetObject()->SetPosition(product->GetObject()->Position());
    co_await NextFrame();
  }
  if (Sparkles) Sparkles->Stop();
}

// isRunning has to be off when the delayed EnableMakeButtonSoon looks at it, or a new full match
// would leave the button off. The meshes are shown last, after the screens have been set for the
// new matches.
void FoodProductMachine::SetMachineReady() {
  ProducedItem = nullptr;
  isRunning = false;
  CalculateMatchesAndUpdateMachine();
  SetProductAndIngredientMeshesActive(true);
}

void FoodProductMachine::OnWillSaveWorld(bool /*pauseSaving*/) {
  // A save wants things at rest: every running tween of the scene ends, ingredients in flight are finalised.
  Tweens::CompleteAll();
  // The flights completed above have already run their callbacks, so the product goes out with
  // those ingredients attached.
  MachineFinishedProduct();
}

// What the animation calls

void FoodProductMachine::TriggerSuckingPipeSound() { AudioClip_SuckingPipe.Play(); }

void FoodProductMachine::TriggerSuckingPipeAnimation() {
  // A call while the pipe is moving leaves that run alone; otherwise it starts over from the first
  // frame.
  if (!PipeAnimator || PipeAnimator->IsPlaying) return;
  PipeAnimator->Jump(0);
  PipeAnimator->Play(1.0f);
}

void FoodProductMachine::PlayAudioClip_TopLight(float pitch) {
  AudioClip_TopLight.Parameters.Pitch = pitch;
  AudioClip_TopLight.Stop();
  AudioClip_TopLight.Play();
}

void FoodProductMachine::PlayAudioClip_EndLight(float pitch) {
  AudioClip_EndLight.Parameters.Pitch = pitch;
  AudioClip_EndLight.Stop();
  AudioClip_EndLight.Play();
}

void FoodProductMachine::PlayAudioClip_FinalLight() { AudioClip_FinalLight.Play(); }
void FoodProductMachine::PlayAudioClip_Sparkle() { AudioClip_Sparkle.Play(); }
void FoodProductMachine::PlayAudioClip_SmokePuff() { AudioClip_SmokePuff.Play(); }

void FoodProductMachine::SetShakingOfMachineEnabled(int enabled) {
  if (!ShakableParts) return;
  // Only 1 starts the shaking; any other value ends it. The tween stops by itself after ten
  // seconds, and without fade-out it keeps its full strength until then.
  if (enabled == 1) {
    Tweens::ShakePosition(ShakableParts, kShakeStrength, kShakeSeconds,
                          {.Vibrato = kShakeVibrato, .Randomness = kShakeRandomness, .FadeOut = false})
        .SetEase(Ease::Linear);
    AudioClip_MachineEngineLoop.Play();
    AudioClip_MidMeterLoop.Play();
  } else {
    Tweens::Kill(ShakableParts);
    AudioClip_MachineEngineLoop.Stop();
    AudioClip_MidMeterLoop.Stop();
  }
}

}  // namespace kivo
