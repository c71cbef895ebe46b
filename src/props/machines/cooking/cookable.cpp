/*
 * Turns time spent on heat into a cooking stage and a tint for the item that owns this component.
 * Attachment to a cooking container that is on sets IsCooking, and so does a CookingArea that
 * OnOwnerMove reports to; a pick clears it. The owner's late update drives Update, which adds up
 * time while the flag is set and calls SetCookState as each stage is reached. Food taken off the
 * heat keeps its stage and goes on from there.
 */
#include "props/machines/cooking/cookable.h"

#include "core/containers/container.h"
#include "core/items/item.h"
#include "engine/data/register.h"
#include "props/machines/cooking/cooking_area.h"
#include "render/mesh/svg_mesh_interface.h"
#include "scenes/records/kept_fields.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_SUBCOMPONENT(Cookable, KivoComponent, CurCookState, CookedDelay);
REGISTER_STATE(Cookable, IsCooking, time);

namespace {

constexpr int kLastStage = static_cast<int>(Cookable::CookStates::WELLCOOKED);

}  // namespace

// No stage lies beyond the last; a negative one is made raw at the item's start.
KEPT_RECORD_FIELDS(Cookable::SerializableCookable, Cookable,
                   records::Kept(records::AtMost<Cookable::CookStates::WELLCOOKED>(&_::CurCookState),
                                 &Cookable::CurCookState));

void Cookable::Awake(const Ref<ComponentContainer>& container) {
  if (!Enabled) return;
  owner = container.As<Item>();
  KivoComponent::Awake(container);
}

void Cookable::OnOwnerEnable() {
  if (!Enabled || !owner) return;
  Subscribed.To(owner->OnAttachedTo, this, &Cookable::OnAttachedTo);
  if (owner->TouchParser) Subscribed.To(owner->TouchParser->OnPick, this, &Cookable::OnDecontained);
}

void Cookable::OnOwnerStart() {
  if (!Enabled) return;
  if (static_cast<int>(CurCookState) < 0) CurCookState = CookStates::RAW;
  // Forced, because the state passed in is the current one: unforced, SetCookState would return
  // early and food that starts out cooked would keep its raw colour.
  if (CurCookState != CookStates::RAW) SetCookState(CurCookState, true);
}

void Cookable::Update(float delta_time) {
  if (!Enabled) return;
  if (!IsCooking) {
    // Not written again in every frame, which would send the item's memory back.
    if (!newCook) newCook = true;
    return;
  }
  const float stage = CookedDelay;
  if (newCook) {
    // Cooking goes on from the start of the stage it had reached.
    newCook = false;
    curColor = Color::Clear();
    // Food that is RARE, stage 2, resumes at 4 seconds when CookedDelay is 2, so MEDIUM is a full
    // 2 seconds away.
    time = stage * static_cast<float>(CurCookState);
  }
  // Tested from the longest time down, so the highest stage reached wins. With CookedDelay 2,
  // BLOODY comes at 2 seconds, RARE at 4, MEDIUM at 6 and WELLCOOKED at 8.
  if (time >= 4 * stage) {
    SetCookState(CookStates::WELLCOOKED, false);
  } else if (time >= 3 * stage) {
    SetCookState(CookStates::MEDIUM, false);
  } else if (time >= 2 * stage) {
    SetCookState(CookStates::RARE, false);
  } else if (time >= stage) {
    SetCookState(CookStates::BLOODY, false);
  }
  time += delta_time;
}

void Cookable::OnOwnerLateUpdate() { Update(Time::Delta()); }

void Cookable::OnOwnerMove() {
  if (!Enabled || !owner) return;
  CookingArea::OnItemMoved(owner);
}

void Cookable::SetCookState(CookStates state, bool force_change) {
  if (!force_change && state == CurCookState) return;
  CurCookState = state;
  curColor = ColorStages[Clamp(static_cast<int>(state), 0, kLastStage)];
  ApplyColor();
}

void Cookable::ApplyColor() {
  if (!owner) return;
  // All zeros stands for no tint chosen, which would otherwise paint the meshes a transparent
  // black.
  if (curColor.r == 0 && curColor.g == 0 && curColor.b == 0 && curColor.a == 0) curColor = Color::White();
  for (const Ref<SvgMeshInterface>& mesh : owner->GetComponentsInChildren<SvgMeshInterface>(Inactive::Include)) {
    mesh->SetColor(curColor);
  }
}

void Cookable::OnAttachedTo(Ref<ComponentContainer> parent) {
  const Ref<Container> container = parent.As<Container>();
  if (container && container->IsCookingContainer && container->CookingOn) IsCooking = true;
}

void Cookable::OnDecontained() { IsCooking = false; }

}  // namespace kivo
