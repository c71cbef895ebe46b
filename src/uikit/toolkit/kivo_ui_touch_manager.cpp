/*
 * Carries fingers from the touch parser to the views of the interface. A new finger is matched to
 * the nearest view that wants it, and the responders from that view upwards form a chain,
 * innermost first. Parser events only change the stored touch; Update dispatches it along its
 * chain once a frame and drops it once an end or cancel has been dispatched. In the chain,
 * responders compete by their touch type bits.
 */
#include "uikit/toolkit/kivo_ui_touch_manager.h"

#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scenes.h"
#include "uikit/toolkit/kivo_ui_manager.h"
#include "uikit/toolkit/kivo_view.h"

namespace kivo {

REGISTER_COMPONENT(ZellUITouchInputParser, TouchInputParser);
REGISTER_COMPONENT(ZellUITouches, Component);

namespace {

constexpr int kAllTouchTypes = 7;
constexpr int kPans = TouchType::HorizontalPan | TouchType::VerticalPan;
constexpr int kTap = static_cast<int>(TouchType::Tap);

TouchType TypeOf(const KivoInternalTouch& touch) {
  if (!touch.hasMovedOutsideTapThreshold) return TouchType::Tap;
  // A direction of (0.8, 0.6) is a horizontal pan; equal parts count as vertical.
  return Abs(touch.startPanDirection.x) > Abs(touch.startPanDirection.y) ? TouchType::HorizontalPan
                                                                         : TouchType::VerticalPan;
}

Ref<GameObject> RootOf(Ref<GameObject> object) {
  while (object->Parent()) object = object->Parent();
  return object;
}

KivoUITouchManager::FirstFound SearchFirst(const Ref<GameObject>& at, const Ref<GameObject>& first,
                                           const Ref<GameObject>& second) {
  if (at == first) return KivoUITouchManager::FirstFound::First;
  if (at == second) return KivoUITouchManager::FirstFound::Second;
  for (const Ref<GameObject>& child : at->Children()) {
    if (const auto found = SearchFirst(child, first, second); found != KivoUITouchManager::FirstFound::None)
      return found;
  }
  return KivoUITouchManager::FirstFound::None;
}

}  // namespace

void KivoUITouchManager::IncreaseInstanceCount() {
  if (++_instanceCount > 1) Log::Error("More than one KivoUITouchManager active!");
}

void KivoUITouchManager::DecreaseInstanceCount() {
  if (--_instanceCount < 0) Log::Error("KivoUITouchManager count went below 0!");
}

// Asks whether the views above let a hit through, leaving the view's own rectangle to the caller.
// Each parent on the way must contain the position, until a view that accepts hits outside its
// parent ends the walk. The rejecting flag is read first, so it wins on a view that has both.
bool KivoUITouchManager::HitTestParentsForView(const Ref<KivoView>& view, Vector3 position) {
  for (Ref<KivoView> at = view;;) {
    if (at->RejectsAllTouches) return false;
    if (at->AcceptsHitsOutsideParent) return true;
    at = at->GetParentView();
    if (!at) return true;
    if (!at->HitTestScreenPosition(position)) return false;
  }
}

bool KivoUITouchManager::IsViewFurtherDownInHierarchyThanView(const Ref<KivoView>& first, const Ref<KivoView>& second) {
  if (first == second) return false;
  const Ref<GameObject> first_root = RootOf(first->GetObject()), second_root = RootOf(second->GetObject());
  if (first_root != second_root) return first_root->SiblingIndex() > second_root->SiblingIndex();
  // An object is met before its children, so a child counts as further down than its parent.
  return SearchFirst(first_root, first->GetObject(), second->GetObject()) == FirstFound::Second;
}

Ref<KivoView> KivoUITouchManager::FindClosestRespondingView(Vector3 touchPosition) {
  const List<Ref<KivoView>>* views = KivoUIManager::GetAllViews();
  if (!views) return nullptr;
  Ref<KivoView> best;
  float best_depth = kInfinity;
  for (const Ref<KivoView>& view : *views) {
    auto* responder = dynamic_cast<IKivoResponder*>(view.Get());
    // WantsTouch is also asked of views that then lose, and when the parser tests a new finger, so
    // a yes does not mean that the finger arrives.
    if (!responder || !view->HitTestScreenPosition(touchPosition) || !responder->WantsTouch(touchPosition)) continue;
    const Ref<Camera> camera = view->GetViewportCamera();
    if (!camera) continue;
    const Ref<GameObject> eye = camera->GetObject();
    // Distance along the viewing direction: from an eye at the origin looking along z, a view at
    // (3, 4, 10) has depth 10. Views behind the eye come out negative and are dropped.
    const float depth = Dot(eye->Rotation() * Vector3::Forward(), view->GetObject()->Position() - eye->Position());
    if (!(depth > 0 && depth <= best_depth) || !HitTestParentsForView(view, touchPosition)) continue;
    // At equal depth the hierarchy decides, so a button lying flat on its panel gets the finger
    // before the panel does.
    if (best && Approximately(depth, best_depth)) {
      if (depth < best_depth || IsViewFurtherDownInHierarchyThanView(view, best)) best = view, best_depth = depth;
    } else {
      best = view, best_depth = depth;
    }
  }
  return best;
}

void KivoUITouchManager::BeginTouch(int touchID, Vector3 touchPosition) {
  TouchResponderData data;
  data.touch.Start(touchPosition, KivoTouchState::Began, touchID);
  const Ref<KivoView> view = FindClosestRespondingView(touchPosition);
  if (!view) return;
  for (Ref<KivoView> at = view; at; at = at->GetParentView()) {
    // Views that are no responders are left out but do not end the chain. The raw pointer leads
    // into the object held by the Ref beside it, which is why Dispatch tests the Ref first.
    if (auto* responder = dynamic_cast<IKivoResponder*>(at.Get())) data.responderChain.Add({at, responder});
  }
  _touchResponderData.Add(std::move(data));
}

void KivoUITouchManager::Move(int touchID, Vector3 touchPosition, KivoTouchState state) {
  for (TouchResponderData& data : _touchResponderData) {
    if (data.touch.touchID != touchID) continue;
    // Events between two dispatches overwrite each other: only the last state is delivered, and
    // previousPosition is that of the last event, not of the last frame.
    data.touch.Update(touchPosition, state);
    return;
  }
  if (_touchResponderData.empty()) return;
  std::string ids;
  for (const TouchResponderData& data : _touchResponderData) ids += fmt::format("{}, ", data.touch.touchID);
  Log::Error("Could not find responder for id {}. Current ids in system: {}", touchID, ids);
}

void KivoUITouchManager::Update() {
  for (TouchResponderData& data : _touchResponderData) Dispatch(data);
  std::erase_if(_touchResponderData, [](const TouchResponderData& data) {
    return data.touch.state == KivoTouchState::Ended || data.touch.state == KivoTouchState::Cancelled;
  });
}

// Walks the chain outwards while each responder claims the bits of its mask. Take a button with
// mask 1 inside a list with mask 4, with no delay. During a tap the button leaves 7 & ~1 = 6, so
// the list gets the finger too. Once the finger pans vertically, the button is cancelled and
// removed, and the list goes on alone.
void KivoUITouchManager::Dispatch(TouchResponderData& data) {
  KivoTouchState state = data.touch.state;
  const TouchType type = TypeOf(data.touch);
  const bool is_pan = type != TouchType::Tap;
  int available = kAllTouchTypes;
  List<ResponderData>& chain = data.responderChain;
  const auto later_handles = [&](int from, auto test) {
    for (int k = from + 1; k < chain.Count(); ++k) {
      if (chain[k].view && test(*chain[k].responder)) return true;
    }
    return false;
  };
  for (int i = 0; i < chain.Count();) {
    ResponderData& entry = chain[i];
    if (!entry.view || entry.responder->IsDestroyed()) {
      chain.RemoveAt(i);
      continue;
    }
    IKivoResponder& responder = *entry.responder;
    const int mask = responder.GetRespondsToTouchTypesMask();
    if (!(available & mask)) {
      // Tells the responder once that the finger is lost, and only if it had begun. The entry
      // stays, so it can begin again when its bits are free.
      if (std::exchange(entry.hasResponded, false)) responder.TouchCancelled(data.touch);
      ++i;
      continue;
    }
    available &= ~mask;
    // Holds back a tap-only responder while a pan may still develop, though its bits stay claimed.
    // A tap that ends after 0.1 seconds is not held: it gets TouchBegan and TouchEnded in one
    // pass.
    const bool delayed = state != KivoTouchState::Ended &&
                         Time::Now() - data.touch.startTime < DELAY_TOUCH_IN_SUBVIEWS_DURATION && mask == kTap &&
                         later_handles(i, [](IKivoResponder& r) { return r.ShouldDelayTouchesInSubviews(); });
    if (delayed) {
      ++i;
      continue;
    }
    // A responder gives up a pan it does not handle only if one farther out handles pans, in
    // either direction; otherwise it keeps the finger.
    const bool stopped = is_pan && !(mask & static_cast<int>(type)) && later_handles(i, [](IKivoResponder& r) {
                           return (r.GetRespondsToTouchTypesMask() & kPans) != 0;
                         });
    if (stopped) {
      // Read before the removal, after which entry no longer refers to this responder.
      const bool had = entry.hasResponded;
      chain.RemoveAt(i);
      if (had) responder.TouchCancelled(data.touch);
      continue;
    }
    // A responder that handles pans takes the finger alone: those farther out find no bits left
    // and are cancelled if they had begun.
    if (mask != kTap) available = 0;
    if (entry.hasResponded) {
      if (state == KivoTouchState::Updated) {
        responder.TouchUpdated(data.touch);
      } else if (state == KivoTouchState::Ended) {
        responder.TouchEnded(data.touch);
      } else {
        responder.TouchCancelled(data.touch);
        state = KivoTouchState::Cancelled;
      }
    } else if (state != KivoTouchState::Cancelled) {
      // The first delivery is a begin even when the finger has already moved or lifted, so an end
      // never comes without one.
      entry.hasResponded = true;
      responder.TouchBegan(data.touch);
      if (state == KivoTouchState::Ended) responder.TouchEnded(data.touch);
    }
    ++i;
  }
  if (state == KivoTouchState::Cancelled) data.touch.state = KivoTouchState::Cancelled;
}

void ZellUITouchInputParser::MyTouchTest(VTouch& touch) {
  // Only a new finger has to be over a view; later phases pass straight on, so a drag may leave
  // the view it began on.
  if (touch.Phase != TouchPhase::Began) return TouchInputParser::MyTouchTest(touch);
  if (touchManager.FindClosestRespondingView(touch.Position)) TouchInputParser::MyTouchTest(touch);
}

void ZellUITouches::OnEnable() {
  _touchParser = GetComponent<ZellUITouchInputParser>();
  if (!_touchParser) return;
  KivoUITouchManager::IncreaseInstanceCount();
  // The handlers use _touchParser unchecked, which holds because nothing is subscribed without it.
  Subscribed.To(_touchParser->OnPick, this, &ZellUITouches::Began);
  Subscribed.To(_touchParser->OnHold, this, &ZellUITouches::Updated);
  Subscribed.To(_touchParser->OnMove, this, &ZellUITouches::Updated);
  Subscribed.To(_touchParser->OnRelease, this, &ZellUITouches::Ended);
  Subscribed.To(_touchParser->OnForceRelease, this, &ZellUITouches::Cancelled);
}

void ZellUITouches::OnDisable() {
  if (!_touchParser) return;
  KivoUITouchManager::DecreaseInstanceCount();
}

void ZellUITouches::Update() {
  if (_touchParser) _touchParser->touchManager.Update();
}

void ZellUITouches::Began(const VTouch& touch, bool) {
  _touchParser->touchManager.BeginTouch(touch.TouchIndex, touch.Position);
}
void ZellUITouches::Updated(const VTouch& touch, bool) {
  _touchParser->touchManager.UpdateTouch(touch.TouchIndex, touch.Position);
}
void ZellUITouches::Ended(const VTouch& touch, bool) {
  _touchParser->touchManager.EndTouch(touch.TouchIndex, touch.Position);
}
void ZellUITouches::Cancelled(const VTouch& touch, bool) {
  _touchParser->touchManager.CancelTouch(touch.TouchIndex, touch.Position);
}

}  // namespace kivo
