/*
 * Opens and closes containers, shows and hides what lies in them, and puts both back after a save.
 * Opening passes a lid check and then goes down into the containers of the held items, while
 * showing and hiding recurse through SetItemActive and SetContentsActive. Around a save, each
 * container notes its own state and joins a shared waiting list, which the pause and frame-end
 * hooks empty.
 */
#include "core/containers/container.h"
#include "core/items/item.h"
#include "engine/scene/application.h"
#include "props/machines/farming/crop_grower.h"

namespace kivo {

namespace {

/// The surface of an open container can be landed on; that of a closed one is out of every cast's way.
constexpr int kOpenLayer = 10;
constexpr int kClosedLayer = 2;

// A pause save shows what closed things hold, so that it is written; these hide it again once the save is done.
const PhaseHook kRestoreAfterPause(Phase::Pause, &Container::RestoreAllAfterSave);
const PhaseHook kRestoreAfterFrame(Phase::FrameEnd, &Container::RestoreAllAfterSave);

bool IsClosed(const Item& item) {
  return item.Tappable.Enabled && item.Tappable.State == TappableObject::StateEnum::Off;
}

}  // namespace

void Container::SetEnabled(bool enabled) {
  if (myEnabled == enabled) return;
  if (enabled) {
    // A closed lid, or lying on its side on a shelf, keeps it shut.
    const Ref<Item> owner = Owner.As<Item>();
    if (owner && !owner->HasTag(Tag::Mechmuffle) && (IsClosed(*owner) || owner->IsShelfRotated())) return;
  }
  ApplyEnabled(enabled);
  // Reached only when this container's own state changed. Each inner container runs its own lid
  // check, so a closed box inside an opened one stays shut.
  for (const Ref<Item>& item : List<Ref<Item>>(content)) {
    if (!item) continue;
    for (const Ref<Container>& inner : List<Ref<Container>>(item->MyContainers)) {
      if (inner) inner->SetEnabled(enabled);
    }
  }
}

void Container::ApplyEnabled(bool enabled) {
  myEnabled = enabled;
  if (Surface.MyTransform) Surface.MyTransform->SetLayer(enabled ? kOpenLayer : kClosedLayer);
}

void Container::SetItemActive(bool active, Ref<Item> item, bool overrideTappable) {
  if (!item) return;
  if (!item->MyContainers.empty()) {
    // Showing a closed item leaves its contents as they are; the item itself is still activated
    // below. The override is not passed further down, so it reaches one level only.
    if (active && IsClosed(*item) && !overrideTappable) {
      Log::Info("don't mess with other suitcases");
    } else {
      for (const Ref<Container>& inner : List<Ref<Container>>(item->MyContainers)) {
        const Ref<GameObject> parent = inner ? inner->GetObject()->Parent() : nullptr;
        if (inner && !(parent && parent->GetComponent<CropGrower>())) inner->SetContentsActive(active, true, false);
      }
    }
  }
  item->GetObject()->SetActive(active);
}

void Container::SetContentsActive(bool active, bool andSetTheContainer, bool overrideTappable) {
  for (const Ref<Item>& item : List<Ref<Item>>(content)) SetItemActive(active, item, overrideTappable);
  if (Owner) Owner->DepthSorting.CalculateBaseThickness();
  if (andSetTheContainer) SetEnabled(active);
  OnItemsActiveStateChanged(this, active);
}

void Container::RememberAllBeforeSave(const List<Ref<ComponentContainer>>& found) {
  if (!Application::IsPlaying()) return;
  for (const Ref<ComponentContainer>& each : found) {
    if (const Ref<Container> container = each.As<Container>()) container->RememberWhatShows();
  }
}

void Container::RememberWhatShows() {
  // A second call before the restore must keep the first note, since by then closed contents may
  // already be showing.
  if (before_save_) return;
  Showing showing{.enabled = myEnabled};
  for (const Ref<Item>& item : content) {
    if (item && !item->GetObject()->ActiveSelf()) showing.hidden.Add(item);
  }
  before_save_ = std::move(showing);
  awaiting_restore_.Add(this);
}

void Container::RestoreAllAfterSave() {
  // The list is taken out first, so the hook that runs second finds nothing left to restore.
  const List<Ref<Container>> waiting = std::exchange(awaiting_restore_, {});
  for (const Ref<Container>& container : waiting) {
    if (container) container->RestoreWhatShows();
  }
}

void Container::RestoreWhatShows() {
  if (!before_save_) return;
  const Showing showing = *std::exchange(before_save_, std::nullopt);
  // ApplyEnabled skips the lid check and the inner containers, as a container restores just its
  // own note.
  ApplyEnabled(showing.enabled);
  bool hid = false;
  for (const Ref<Item>& item : showing.hidden) {
    // An item taken out since the note was made stays visible.
    if (!item || !content.Contains(item)) continue;
    item->GetObject()->SetActive(false);
    hid = true;
  }
  if (!hid) return;
  if (Owner) Owner->DepthSorting.CalculateBaseThickness();
  OnItemsActiveStateChanged(this, false);
}

}  // namespace kivo
