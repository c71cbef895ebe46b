/*
 * Turns the gestures of a script into finger events on the input feed. Tap and Drag bring their
 * target into view, put a finger down, run frames so that the game can respond, and end with
 * Settle once the finger is up. Where a target is gets asked anew after the camera or the thing
 * may have moved, because the feed takes points on the screen while targets have places in the
 * world. Monkey drives several random fingers at once, frame by frame, until its time is up.
 */
#include <algorithm>

#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/math/random.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "navigation/scrolling/scrolling_background.h"
#include "playtest/driver.h"
#include "playtest/target.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/registry/playset_scene.h"
#include "uikit/canvas/canvas_scroll_view.h"
#include "world/collision/collision_area.h"
#include "world/surfaces/world_surface.h"
#include "world/touch/touch_input_parser.h"

namespace kivo::playtest {
namespace {

/// Apart from the numbers that scripts give their own fingers.
constexpr int kOwnFinger = 100;
/// Far enough from the screen's edge that a drag does not scroll.
constexpr float kViewMargin = 4;
// The gap left between the lower edge of a carried thing and the middle of the surface it is
// dropped on.
constexpr float kHeightOverSurface = 0.25f;
constexpr int kMonkeyFingers = 5;

// In a view 20 wide around x = 0, this holds for x between -6 and 6. Only the horizontal place
// counts.
bool IsWellInView(float x) {
  const Bounds view = Camera::Main()->ViewBounds();
  return Abs(x - view.center.x) < view.size.x / 2 - kViewMargin;
}

// Such targets keep their place on the screen when the camera moves, so scrolling cannot bring
// them nearer.
bool FollowsCamera(const Target& target) {
  return target.IsOnScreenOnly() || (target.Object() && target.Object()->GetComponentInParent<Camera>()) ||
         target.OverlayCamera();
}

Vector2 AnywhereOnScreen() { return {Random::Range(0, Screen::Size().x), Random::Range(0, Screen::Size().y)}; }

// Picks the middle of a touchable area that is on the screen now. In 15 of 100 cases, or if there
// is none, it picks any point, so that empty places get touched too.
Vector2 SomethingTouchable() {
  List<Vector2> spots;
  for (const Ref<TouchInputParser>& parser : FindAllInScene<TouchInputParser>()) {
    const Ref<Camera> camera = parser->TargetCamera ? parser->TargetCamera : Camera::Main();
    if (!parser->CBArea || !camera) continue;
    const Vector2 spot = camera->WorldToScreenPoint(parser->CBArea->GetWorldCenter());
    if (Rect(Vector2(), Screen::Size()).Contains(spot)) spots.Add(spot);
  }
  return spots.empty() || Random::Chance(0.15f) ? AnywhereOnScreen() : Random::Pick(spots);
}

/// One finger of a child who cannot keep still.
struct MonkeyFinger {
  /// `avoided` are rectangles on the screen where it never comes down.
  void Step(int number, const List<Rect>& avoided) {
    if (frames_left == 0) {
      // The chance per frame falls with the finger's number: 0.08 for finger 0, 0.04 for finger 1,
      // 0.016 for finger 2. So one or two fingers are common and five at once are rare.
      if (!Random::Chance(0.08f / (1 + number * number))) return;
      position = SomethingTouchable();
      // The finger stays up and may try again in a later frame. Only the place where it comes down
      // is checked; a drag may still cross the area.
      if (std::ranges::any_of(avoided, [&](const Rect& area) { return area.Contains(position); })) return;
      const bool taps = Random::Chance(0.35f);
      goal = taps ? position : SomethingTouchable();
      frames_left = taps ? Random::Range(1, 6) : Random::Range(5, 70);
      return InputFeed::FingerDown(kOwnFinger + number, position);
    }
    // Covers an equal part of the way each frame: with 10 frames left it goes a seventh of it,
    // then a sixth of the rest, and is at the goal with 4 left. The frames after that it rests
    // there before it lifts.
    position = Lerp(position, goal, 1.0f / Max(1, frames_left - 3));
    InputFeed::FingerMove(kOwnFinger + number, position);
    if (--frames_left > 0) return;
    Random::Chance(0.05f) ? InputFeed::FingerCancel(kOwnFinger + number) : InputFeed::FingerUp(kOwnFinger + number);
  }

  Vector2 position, goal;
  int frames_left = 0;
};

}  // namespace

void Driver::Look(float x) {
  const Ref<Camera> camera = Camera::Main();
  if (const Ref<ScrollingBackground> background = ScrollingBackground::GetInstance()) {
    // The scene's edges limit the camera here, so it may stop short of x.
    background->SetCameraPosClampedToScene(x, camera->Position().y);
  } else {
    camera->SetPosition(camera->Position().WithX(x));
  }
}

void Driver::BringIntoView(const Target& target) {
  // A row of a list of the interface is scrolled to first.
  if (target.Object()) {
    if (const Ref<CanvasScrollView> list = target.Object()->GetComponentInParent<CanvasScrollView>()) {
      list->ScrollToShow(*target.Object());
      Step(2);
    }
  }
  if (FollowsCamera(target) || !ScrollingBackground::GetInstance() || IsWellInView(target.Middle().x)) return;
  const Vector2 before = target.Middle();
  const float camera_x = Camera::Main()->Position().x;
  Look(before.x);
  Step(2);
  // Buttons and the street view travel with the camera.
  const float scrolled = Camera::Main()->Position().x - camera_x;
  // Compares how far the target went with how far the camera went. If the camera moved 10 and the
  // target stayed, the difference is 10 and the new view is kept; if the target moved 10 as well,
  // it is 0, the scrolling brought nothing, and the camera goes back.
  if (Abs(scrolled) < 1 || Abs(target.Middle().x - before.x - scrolled) > 0.5f) return;
  Look(camera_x);
  Step(2);
}

void Driver::Tap(const Target& target) {
  BringIntoView(target);
  InputFeed::FingerDown(kOwnFinger, target.TouchPoint());
  Step(kFramesToLift);
  InputFeed::FingerUp(kOwnFinger);
  Settle();
}

void Driver::Drag(const Target& from, const Target& to, float seconds) {
  BringIntoView(from);
  const Vector2 start = from.TouchPoint();
  InputFeed::FingerDown(kOwnFinger, start);
  Step(kFramesToLift);

  const float camera_x = Camera::Main()->Position().x;
  // The camera is led along only for a drag that starts on an object and ends outside the
  // comfortable part of a scrolling scene.
  const bool pans =
      !FollowsCamera(to) && from.Object() && ScrollingBackground::GetInstance() && !IsWellInView(to.Middle().x);
  // Without a thing in hand the finger drags the scenery, and must keep to its place on the screen.
  const Vector2 first_goal = WorldToScreen(to.Middle());
  Vector2 finger = start;
  const int frames = Max(1, RoundToInt(seconds / Time::kStep));
  for (int frame = 1; frame <= frames; ++frame) {
    const float t = static_cast<float>(frame) / frames;
    // The camera arrives at half time, as 2 * t is 1 at t = 0.5, which leaves the second half for
    // the finger to reach the target.
    if (pans) Look(Lerp(camera_x, to.Middle().x, Min(1, 2 * t)));
    const Vector2 goal = from.Object() ? WorldToScreen(to.Middle()) : first_goal;
    // While the camera still travels, the finger heads for the middle of the screen, as the goal
    // may yet lie outside it.
    finger = Lerp(start, pans && t < 0.5f ? Vector2(Screen::Size().x / 2, goal.y) : goal, t);
    InputFeed::FingerMove(kOwnFinger, finger);
    Step();
  }

  // A held thing hangs a little off the finger; it is the thing that should end up over the other.
  for (int round = 0; round < 2 && from.Object() && to.Object(); ++round) {
    Step(kFramesToCatchUp);
    // Either object may have gone during the frames just run.
    if (!from.Object() || !to.Object()) break;
    Vector2 miss = to.Middle() - Vector2(from.Extent().center);
    // A thing should stand on a surface, not be centred on it: with a height of 2, its middle goes
    // 1.25 above the surface's middle.
    if (to.Object()->GetComponent<WorldSurface>()) miss.y += from.Extent().size.y / 2 + kHeightOverSurface;
    // A thing this far off is not following the finger, so moving the finger further would not
    // help.
    if (miss.Length() > kViewMargin) break;
    // Subtracting the screen point of the world's origin leaves only the offset, whatever the
    // camera's position is.
    finger += WorldToScreen(miss) - WorldToScreen({});
    InputFeed::FingerMove(kOwnFinger, finger);
  }
  if (to.Object()) Step(kFramesToCatchUp);
  InputFeed::FingerUp(kOwnFinger);
  Settle();
}

void Driver::Monkey(float seconds, bool stays) {
  List<std::string> places = Scenes::BuildList();
  places.RemoveIf([](const std::string& path) {
    return !PlaysetScene::IsScenePathLocation(path) || PlaysetScene::IsScenePathTestRoom(path) ||
           PlaysetScene::IsElevatorScene(path);
  });
  const std::string home = Scenes::ActiveTitle();
  std::array<MonkeyFinger, kMonkeyFingers> fingers;
  // A chance per frame that comes to once per interval on average: for 8 seconds at 60 frames a
  // second, 1 in 480.
  const auto about_every = [](float interval) { return Random::Chance(Time::kStep / interval); };
  // Found again whenever another place has opened.
  List<Rect> avoided;
  std::string avoided_in;
  // Runs by the real clock, so time spent on loading counts as well.
  for (const double end = Time::PreciseReal() + seconds; Time::PreciseReal() < end;) {
    if (avoided_in != Scenes::ActiveTitle()) {
      avoided_in = Scenes::ActiveTitle();
      avoided.clear();
      for (const std::string& name : avoided_) {
        for (const Ref<GameObject>& object : Target::FindAll(name)) {
          const Bounds extent = Target(object).Extent();
          const Vector2 low = WorldToScreen(extent.Min().XY()), high = WorldToScreen(extent.Max().XY());
          // The corners are put in order first, as the lower one in the world need not have the
          // smaller coordinates on the screen.
          avoided.Add(Rect::FromMinMax(Min(low, high), Max(low, high)));
        }
      }
    }
    for (int i = 0; i < kMonkeyFingers; ++i) fingers[i].Step(i, avoided);
    Step();
    if (about_every(45)) {
      InputFeed::CancelAll();
      Application::SetPaused(true);
      Application::SetPaused(false);
    }
    // A touch may have paused the game. Step does not advance a paused game, so it has to be
    // resumed before AwaitInput, which would otherwise wait in vain.
    if (LoadingManager::ScreenIsFading || Application::IsPaused()) {
      Application::SetPaused(false);
      AwaitInput();
    }
    const Ref<ScrollingBackground> background = ScrollingBackground::GetInstance();
    if (background && about_every(8))
      Look(Random::Range(background->GetLeftMostClampX(), background->GetRightMostClampX()));
    if (stays && Scenes::ActiveTitle() != home) {
      GoTo(home);
    } else if (!stays && !places.empty() && about_every(background ? 90 : 5)) {
      // A finger still down would press whatever lies under it in the next place, a door among them.
      InputFeed::CancelAll();
      // Half of the jumps lead home, so the place where the monkey began gets the most visits.
      GoTo(Random::Chance(0.5f) ? home : PlaysetScene::PathToTitle(Random::Pick(places)));
    }
  }
  // Fingers may still be down when the time is up, and would reach into the script's next command.
  InputFeed::CancelAll();
  Settle();
  AwaitInput();
}

}  // namespace kivo::playtest
