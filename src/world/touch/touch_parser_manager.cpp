#include "world/touch/touch_parser_manager.h"

#include "engine/data/made_by_code.h"
#include "engine/data/register.h"
#include "engine/input/input.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

// More than this is a hand or a cat lying on the screen.
constexpr int kMaxTouches = 11;
constexpr int kBeforeEverything = -1000;
constexpr Key kMouseKeys[] = {Key::MouseLeft, Key::MouseRight, Key::Control};

float DepthOf(const Ref<TouchInputParser>& parser) { return parser->GetActiveArea()->Position().z; }

}  // namespace

REGISTER_COMPONENT(TouchParserManager, Behaviour);
REGISTER_MADE_BY_CODE(TouchParserManager);
REGISTER_STATE(TouchParserManager, BlockAllInputs);

Ref<TouchParserManager> TouchParserManager::Instance() {
  if (!instance) instance = GameObject::Create("TouchParserManager")->AddComponent<TouchParserManager>();
  return instance;
}

void TouchParserManager::CleanUp() {
  if (instance) instance->Winners.clear();
}

int TouchParserManager::ExecutionOrder() const { return kBeforeEverything; }
void TouchParserManager::Awake() { GetObject()->KeepAcrossScenes(); }

void TouchParserManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void TouchParserManager::ReleaseAll() {
  for (int i = 0; i < AllParsers.Count(); ++i) AllParsers[i]->ForceRelease();
}

void TouchParserManager::Update() {
  ReadTouches();
  for (VTouch& touch : VTouches) {
    if (touch.Phase == TouchPhase::Began) Offer(touch);
  }
  for (const VTouch& touch : VTouches) Deliver(touch);

  const auto in_use = [](Key key) { return Input::IsKeyHeld(key) || Input::KeyWentUp(key); };
  if (hasMouseTouch && std::ranges::none_of(kMouseKeys, in_use)) {
    hasMouseTouch = false;
    VTouches.clear();
  }
  if (!VTouches.empty()) return;
  // Only a parser that took a finger can hold one that has gone, so the walk over all of them is rarely needed.
  Holders.RemoveIf([](const Ref<TouchInputParser>& parser) { return !parser || !parser->HoldsAnyTouch(); });
  if (Holders.empty()) return;
  for (int i = 0; i < AllParsers.Count(); ++i) AllParsers[i]->FixStaleTouches();
}

void TouchParserManager::ReadTouches() {
  VTouches.clear();
  if (!UsesTouchScreen) {
    if (std::ranges::any_of(kMouseKeys, &Input::KeyWentDown)) hasMouseTouch = true;
    if (hasMouseTouch) CreateMouseTouch();
  } else if (Input::TouchCount() <= kMaxTouches) {
    for (const Touch& touch : Input::Touches()) VTouches.emplace_back(touch);
  }
}

void TouchParserManager::CreateMouseTouch() {
  if (ButtonTookTheTouch()) {
    hasMouseTouch = false;
    return;
  }
  for (const Key key : kMouseKeys) {
    VTouches.Add(CreateMouseVTouch(Input::KeyWentDown(key), Input::KeyWentUp(key), VTouches.Count() + 1));
  }
}

VTouch TouchParserManager::CreateMouseVTouch(bool hasBegun, bool hasEnded, int touchIndex) {
  VTouch touch;
  touch.TouchIndex = touchIndex;
  touch.Position = Input::MousePosition();
  touch.DeltaPosition = touch.Position - std::exchange(prevMousePos, touch.Position);
  touch.DeltaTime = Time::Delta();
  touch.Phase = touch.DeltaPosition == Vector2::Zero() ? TouchPhase::Stationary : TouchPhase::Moved;
  if (hasEnded) touch.Phase = TouchPhase::Ended;
  if (hasBegun) touch.Phase = TouchPhase::Began;
  return touch;
}

void TouchParserManager::Offer(VTouch& touch) {
  // An earlier finger of this number may have vanished without an end.
  if (auto* winners = Winners.Find(touch.TouchIndex)) winners->clear();
  if (ButtonTookTheTouch() || BlockAllInputs) return;
  for (int i = 0; i < AllParsers.Count(); ++i) AllParsers[i]->MyTouchTest(touch);
  FilterWinners(touch);
}

void TouchParserManager::Deliver(const VTouch& touch) {
  if (touch.Phase == TouchPhase::Began && ButtonTookTheTouch()) return;
  if (BlockAllInputs && !touch.IsOver()) return;
  // A handler may start a scene load, which forgets all winners: look the list up anew for each one.
  for (int i = 0;; ++i) {
    auto* winners = Winners.Find(touch.TouchIndex);
    if (!winners) return;
    if (i >= winners->Count()) {
      if (touch.IsOver()) winners->clear();
      return;
    }
    if (const Ref<TouchInputParser> parser = (*winners)[i]) parser->MyTouchFunction(touch);
  }
}

void TouchParserManager::FilterWinners(const VTouch& touch) {
  auto* winners = Winners.Find(touch.TouchIndex);
  if (!winners) return;

  // A small thing's grown margin never takes a touch from one that the finger is on.
  const auto in_margin = [](const Ref<TouchInputParser>& parser) { return parser && parser->HitInMargin(); };
  if (!std::ranges::all_of(*winners, in_margin)) winners->RemoveIf(in_margin);

  // Of two at the same depth, the earlier one keeps the touch.
  float front_draggable = kMaxFloat;
  float front = kMaxFloat;
  for (int i = 0; i < winners->Count(); ++i) {
    const float z = DepthOf((*winners)[i]);
    bool tied = false;
    if (!(*winners)[i]->IsTapOnly) {
      tied = z == front_draggable;
      front_draggable = Min(front_draggable, z);
    }
    if (tied || z == front) {
      winners->RemoveAt(i--);
    } else {
      front = Min(front, z);
    }
  }
  winners->RemoveIf([&](const Ref<TouchInputParser>& parser) {
    return DepthOf(parser) > (parser->IsTapOnly ? front : front_draggable);
  });
}

}  // namespace kivo
