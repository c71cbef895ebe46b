// What lies on the food machine's zone, and which recipes it satisfies.
#include "core/containers/container.h"
#include "core/items/item.h"
#include "engine/animation/tweens.h"
#include "props/machines/cafe/food_product_machine.h"
#include "world/surfaces/world_surface.h"

namespace kivo {

namespace {

/// After a drop that serves no recipe, the platform shows its error this long before it turns back to success.
constexpr float kPlatformErrorSeconds = 2;

// Guards contents and the attaching of watches. Items lying directly on the zone are matched with
// only a null test.
bool Usable(const Ref<Item>& item) { return item && item->IsActiveAndEnabled(); }

}  // namespace

// A slot goes empty again when its item is destroyed, so the count can fall after the match was
// made.
int FoodProductMachine::FoodProductRecipeMatch::MatchCount() const {
  return static_cast<int>(std::ranges::count_if(IngredientMatches, [](const Ref<Item>& item) { return bool(item); }));
}

// One filled slot is a full match for a recipe of one ingredient, but only half of a recipe of
// two. A match without a recipe is never full.
bool FoodProductMachine::FoodProductRecipeMatch::IsFullMatch() const {
  return Recipe && MatchCount() == Recipe->Ingredients.Count();
}

// For each ingredient the first fitting item in zone order wins. The match keeps a pointer to this
// recipe, so the recipe must outlive the match and stay at its address.
FoodProductMachine::FoodProductRecipeMatch FoodProductMachine::FoodProductRecipe::Match(
    const List<Ref<Item>>& itemsInZone) const {
  FoodProductRecipeMatch match;
  match.Recipe = this;
  // The slots set the limit: a recipe with three ingredients would have two tried, and with 2
  // against 3 it could never become a full match.
  const int ingredients = std::min(Ingredients.Count(), static_cast<int>(match.IngredientMatches.size()));
  for (int i = 0; i < ingredients; ++i) {
    // Every item is tried afresh for each ingredient: one item can satisfy a recipe that names its food twice.
    for (const Ref<Item>& item : itemsInZone) {
      if (item && Check(item, true, i, match)) break;
    }
  }
  return match;
}

// Tries the contents first, then the parts of a slice combo, then the item itself, and stops at
// the first fit. The match is written only when something fits, so a failed try leaves it as it
// was.
bool FoodProductMachine::FoodProductRecipe::Check(const Ref<Item>& item, bool suck, int ingredient,
                                                  FoodProductRecipeMatch& match) const {
  const CombineIDEnum kind = Ingredients[ingredient].CombineID;
  // Food lying in a bowl is matched, and sucked, rather than the bowl.
  for (const Ref<Container>& container : item->MyContainers) {
    if (!container) continue;
    // The call is recursive, so food in a bowl that stands on a tray is found too. Inactive
    // contents are passed over.
    for (const Ref<Item>& content : container->ListContents()) {
      if (Usable(content) && Check(content, true, ingredient, match)) return true;
    }
  }
  // A part of a sandwich fills the slot; the whole sandwich is sucked.
  if (item->Combine.IsSliceCombo) {
    for (const Ref<Item>& part : item->Combine.GetAllDeactivatedChildItems(true)) {
      // Passing false keeps a plain part out of ItemsToSuck, and the next line adds the whole
      // instead. The test against the item itself stops the recursion from starting over on the
      // same sandwich.
      if (part && part != item && Check(part, false, ingredient, match)) {
        match.ItemsToSuck.Add(item);
        return true;
      }
    }
  }
  // What an item holds counts as well as what it is: a glass fits by its liquid's kind. Only the
  // food test also asks that combining is enabled.
  const bool liquid = item->LiquidHolder.LiquidComponent.CombineID == kind;
  const bool food = item->Combine.Enabled && item->Combine.CombineID == kind;
  if (!liquid && !food) return false;
  match.IngredientMatches[ingredient] = item;
  if (suck) match.ItemsToSuck.Add(item);
  return true;
}

void FoodProductMachine::PutItemInZone(Ref<ComponentContainer> thing) {
  const Ref<Item> item = thing.As<Item>();
  if (!item) return;
  // Put down again where it lies, a pan is still one pan on the zone, watched once.
  if (itemsOnSuckZone.AddOnce(item)) {
    // The item is the key, so RemoveItemFromZone can end this subscription alone.
    zoneFillings_.For(item.Get(), item->LiquidHolder.OnFilled, this,
                      &FoodProductMachine::CalculateMatchesAndUpdateMachine);
    RecursivelyAttachContainerDelegates(item);
  }
  // Set before the recalculation, which judges this drop by itself to choose the platform's light
  // and sound.
  lastItemAdded = item;
  CalculateMatchesAndUpdateMachine();
}

// With no last item the platform is judged by what remains on the zone, and without a sound.
void FoodProductMachine::RemoveItemFromZone(Ref<ComponentContainer> thing) {
  const Ref<Item> item = thing.As<Item>();
  if (!item) return;
  itemsOnSuckZone.Remove(item);
  zoneFillings_.End(item.Get());
  RecursivelyDetachContainerDelegates(item);
  lastItemAdded = nullptr;
  CalculateMatchesAndUpdateMachine();
}

// Walks the tree of containers together with the two methods below, which call back into it for
// each content. Subscriptions are keyed by the item that owns the container, so one End covers all
// its containers.
void FoodProductMachine::WatchContainers(const Ref<Item>& item, bool watch) {
  if (!watch) watchedContainers_.End(item.Get());
  for (const Ref<Container>& container : item->MyContainers) {
    if (!container) continue;
    if (watch) {
      watchedContainers_.For(item.Get(), container->DepthSorting.OnAttachPost, this,
                             &FoodProductMachine::OnAddedContentToContainerOnSuckingZone);
      watchedContainers_.For(item.Get(), container->DepthSorting.OnDetachPost, this,
                             &FoodProductMachine::OnRemovedContentFromContainerOnSuckingZone);
      watchedContainers_.For(item.Get(), container->OnItemsActiveStateChanged, this,
                             &FoodProductMachine::UpdateFoodMachineOnContainerItemsActiveUpdate);
    }
    for (const Ref<Item>& content : container->ListContents()) {
      if (!content) continue;
      if (watch) {
        RecursivelyAttachContainerDelegates(content);
      } else {
        RecursivelyDetachContainerDelegates(content);
      }
    }
  }
}

// Inactive items are not watched on arrival. Those in a watched container are picked up when it
// reports its items active.
void FoodProductMachine::RecursivelyAttachContainerDelegates(const Ref<Item>& item) {
  if (!Usable(item)) return;
  WatchContainers(item, true);
}

// Has no test for being active, because an item that was switched off after it was watched must
// still be let go.
void FoodProductMachine::RecursivelyDetachContainerDelegates(const Ref<Item>& item) {
  if (item) WatchContainers(item, false);
}

// Something put into a bowl on the zone is judged like a drop on the zone itself, with light and
// sound. A thing that is no item leaves lastItemAdded null, and the zone is then judged as a
// whole.
void FoodProductMachine::OnAddedContentToContainerOnSuckingZone(Ref<ComponentContainer> thing) {
  lastItemAdded = thing.As<Item>();
  RecursivelyAttachContainerDelegates(lastItemAdded);
  CalculateMatchesAndUpdateMachine();
}

void FoodProductMachine::OnRemovedContentFromContainerOnSuckingZone(Ref<ComponentContainer> thing) {
  lastItemAdded = nullptr;
  RecursivelyDetachContainerDelegates(thing.As<Item>());
  CalculateMatchesAndUpdateMachine();
}

// Contents that merely switch on or off are no drop, so lastItemAdded is cleared and the platform
// changes silently.
void FoodProductMachine::UpdateFoodMachineOnContainerItemsActiveUpdate(Ref<Container> container, bool active) {
  lastItemAdded = nullptr;
  if (container) {
    for (const Ref<Item>& content : container->ListContents()) {
      if (active) {
        RecursivelyAttachContainerDelegates(content);
      } else {
        RecursivelyDetachContainerDelegates(content);
      }
    }
  }
  CalculateMatchesAndUpdateMachine();
}

// During a run the matches and the platform stay as they are, though the handlers above go on
// updating the list and the watches.
void FoodProductMachine::CalculateMatchesAndUpdateMachine() {
  if (isRunning) return;
  CalculateMatches();
  UpdateMachine(-1);
}

void FoodProductMachine::CalculateMatches() {
  // Production destroys a sucked sandwich without taking it off the zone: nothing that is gone may be read.
  itemsOnSuckZone.RemoveIf([](const Ref<Item>& item) { return !item; });
  // Read before the list is cleared, since the blink below compares the old count with the new
  // one.
  const int previous = recipeMatches.Count();
  recipeMatches.clear();
  for (const FoodProductRecipe& recipe : Recipes) {
    FoodProductRecipeMatch match = recipe.Match(itemsOnSuckZone);
    // Partial matches stay, in the order of Recipes, so the screens can show what is still
    // missing.
    if (match.MatchCount() > 0) recipeMatches.Add(std::move(match));
  }
  // Blinks only when there is a choice and it has grown: going from 1 match to 2 blinks, while 0
  // to 1, 2 to 2 and 3 to 2 do not.
  if (recipeMatches.Count() > 1 && recipeMatches.Count() > previous) TriggerRecipeButtonsBlink();

  // A pending turn back to success is finished before the new state is set. Left running, it could
  // light success over a later error or an empty zone.
  if (suckingPlatformDelayedState.IsActive()) suckingPlatformDelayedState.Complete();
  suckingPlatformDelayedState = {};

  if (lastItemAdded) {
    // The new item is matched alone, and one filled slot is enough. With bread on the zone for a
    // bread and cheese recipe, added cheese serves, while a shoe does not, although the recipe
    // still matches through the bread.
    const bool serves = std::ranges::any_of(recipeMatches, [&](const FoodProductRecipeMatch& match) {
      return match.Recipe->Match({lastItemAdded}).MatchCount() > 0;
    });
    if (serves) {
      SetSuckingZonePlatformState(SuckingZonePlatformState::Success, true);
    } else {
      SetSuckingZonePlatformState(SuckingZonePlatformState::Error, true);
      // The error gives way only if the rest of the zone still serves some recipe. Otherwise it
      // stays lit.
      if (!recipeMatches.empty()) {
        suckingPlatformDelayedState =
            Tweens::NewSequence(this).AppendInterval(kPlatformErrorSeconds).OnComplete(this, [this] {
              SetSuckingZonePlatformState(SuckingZonePlatformState::Success, false);
            });
      }
    }
  } else if (itemsOnSuckZone.empty()) {
    SetSuckingZonePlatformState(SuckingZonePlatformState::Off, false);
  } else {
    SetSuckingZonePlatformState(
        recipeMatches.empty() ? SuckingZonePlatformState::Error : SuckingZonePlatformState::Success, false);
  }
  // Each recalculation puts the index back to the first match, or to -1 when there is none.
  selectedRecipeIndex = recipeMatches.empty() ? -1 : 0;
}

// Each call sets both lights, so success and error are never lit together by it, and Off darkens
// both. Off has no sound, even with playSfx.
void FoodProductMachine::SetSuckingZonePlatformState(SuckingZonePlatformState state, bool playSfx) {
  if (SuckingZonePlatform_Success) SuckingZonePlatform_Success->SetActive(state == SuckingZonePlatformState::Success);
  if (SuckingZonePlatform_Error) SuckingZonePlatform_Error->SetActive(state == SuckingZonePlatformState::Error);
  if (playSfx) {
    if (state == SuckingZonePlatformState::Success) AudioClip_SuckingZoneAccept.Play();
    if (state == SuckingZonePlatformState::Error) AudioClip_SuckingZoneDenied.Play();
  }
  DepthSorting.CalculateBaseThickness();
}

}  // namespace kivo
