#include <set>

#include "characters/character/character.h"
#include "core/attaching/hand.h"
#include "core/attaching/hook.h"
#include "core/containers/container.h"
#include "core/items/item.h"
#include "engine/animation/animation.h"
#include "engine/audio/audio.h"
#include "engine/base/enum_name.h"
#include "engine/base/strings.h"
#include "engine/data/field_type.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/display.h"
#include "engine/graphics/renderer.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/scene/scenes.h"
#include "navigation/scrolling/scrolling_background.h"
#include "navigation/sidewalk/sidewalk_onboarding_behaviour.h"
#include "navigation/sidewalk/sidewalk_toggle_controller.h"
#include "playtest/driver.h"
#include "playtest/target.h"
#include "render/animation/mesh_animator.h"
#include "scenes/entries/load_scene_button.h"
#include "world/collision/collision_area.h"
#include "world/surfaces/world_surface.h"
#include "world/touch/touch_input_parser.h"

namespace kivo::playtest {

/// What the audit found out about one thing: `found` tells what happened, `problems` what a player would mind.
struct AuditFinding {
  std::string kind;
  std::string path;
  List<std::string> found;
  List<std::string> problems;
};

/// What `audit --json` prints: the place, each finding, and the line that sums them up.
struct AuditReport {
  std::string scene;
  List<AuditFinding> objects;
  std::string summary;
};

namespace {

/// Apart from the script's fingers and the driver's own.
constexpr int kAuditFinger = 101;
constexpr int kCarryFrames = 20;
/// How far a thing is carried, tried in this order until a spot is free and in view.
constexpr float kCarryDistances[] = {3, -3, 4.5f, -4.5f, 2, -2, 6, -6};
/// How far a carried thing may stray from the way the finger went.
constexpr float kFollowTolerance = 1.5f;
constexpr float kLeastMove = 1;
constexpr float kDepthTolerance = 0.1f;
constexpr float kPutBackTolerance = 0.5f;
/// A thing that shows less than this share of what it shows with its cover gone is hidden.
constexpr float kHiddenShare = 0.1f;
constexpr float kTapWatchSeconds = 1;
constexpr float kQuietAfterDoor = 1;
constexpr int kPutBackRounds = 2;
/// A thing of an item's template that is larger than this on either side is furniture, not a toy.
constexpr float kToySize = 3;
/// The layers of shelves and counters, beds, containers and chairs.
constexpr int kHolderLayers[] = {8, 9, 10, 13};

std::string Where(Vector2 point) { return fmt::format("{:.1f},{:.1f}", point.x, point.y); }

bool IsInInterface(const Ref<GameObject>& object) { return static_cast<bool>(object->GetComponentInParent<Camera>()); }

/// The street view below the place, shut, waits out of sight.
bool IsOnShutStreet(const Ref<GameObject>& object) {
  return !SideWalkToggleController::ShowSidewalk && object->GetComponentInParent<SidewalkOnboardingBehaviour>();
}

/// The nearest object above that holds things, with what kind of holding it is.
std::pair<Ref<ComponentContainer>, std::string> HolderOf(const Ref<GameObject>& object) {
  for (Ref<GameObject> above = object->Parent(); above; above = above->Parent()) {
    const Ref<ComponentContainer> holder = above->GetComponent<ComponentContainer>();
    if (!holder) continue;
    if (const Ref<WorldSurface> surface = holder.As<WorldSurface>())
      return {holder, fmt::format("on the {}", ToLower(EnumName(surface->Kind())))};
    if (holder.Is<Container>()) return {holder, "in"};
    if (holder.Is<Hook>()) return {holder, "on the hook"};
    if (holder.Is<Hand>()) return {holder, "in the hand"};
    return {holder, "on"};
  }
  return {nullptr, ""};
}

std::string NameOf(const Ref<ComponentContainer>& holder) {
  const Ref<PlaysetObject> owner = holder->GetObject()->GetComponentInParent<PlaysetObject>();
  return (owner && owner->GetObject() != holder->GetObject() ? owner->GetObject() : holder->GetObject())
      ->HierarchyName();
}

Bounds ArtOf(const Ref<GameObject>& object) {
  std::optional<Bounds> art;
  for (const Ref<Renderer>& renderer : object->GetComponentsInChildren<Renderer>()) {
    if (!renderer->IsActiveAndEnabled() || renderer->GetObject()->GetComponent<ParticleSystem>()) continue;
    if (!art) art = renderer->GetBounds();
    art->Encapsulate(renderer->GetBounds());
  }
  return art.value_or(Bounds(object->Position(), {}));
}

/// The lowest edge of the floors and waters, below which nothing should lie.
std::optional<float> FloorLine() {
  std::optional<float> lowest;
  for (const auto* colliders : {&WorldSurface::WorldColliders, &WorldSurface::WaterColliders}) {
    for (const Ref<SurfaceCollider>& surface : *colliders) {
      const Ref<Collider> collider = surface->GetCollider2D();
      if (!collider || !collider->IsActiveAndEnabled() || collider->GetObject()->Layer() == 2) continue;
      const float bottom = collider->WorldBounds().Min().y;
      lowest = lowest ? Min(*lowest, bottom) : bottom;
    }
  }
  return lowest;
}

/// The surface that the bottom of a thing rests on, though the thing is not attached to it, as on a floor: the one
/// whose top edge is nearest below it.
Ref<SurfaceCollider> SurfaceUnder(const Ref<PlaysetObject>& thing) {
  const Ref<CollisionArea> ground = thing->GroundBox();
  const Bounds foot = ground ? ground->GetBounds() : ArtOf(thing->GetObject());
  const Vector2 bottom(foot.center.x, foot.Min().y);
  Ref<SurfaceCollider> nearest;
  float nearest_gap = 0;
  for (const auto* colliders : {&WorldSurface::WorldColliders, &WorldSurface::WaterColliders,
                                &WorldSurface::ChairColliders, &WorldSurface::BedColliders}) {
    for (const Ref<SurfaceCollider>& surface : *colliders) {
      const Ref<Collider> collider = surface->GetCollider2D();
      if (!collider || !collider->IsActiveAndEnabled() || collider->GetObject()->Layer() == 2) continue;
      Bounds area = collider->WorldBounds();
      area.Expand(Vector3(0, 2 * kDepthTolerance, 0));
      const float gap = area.Max().y - bottom.y;
      if (area.Contains2D(bottom) && (!nearest || gap < nearest_gap)) nearest = surface, nearest_gap = gap;
    }
  }
  return nearest;
}

/// Where the camera can show: the whole width that the place scrolls over, and the view's height.
Bounds Reach() {
  Bounds view = Camera::Main()->ViewBounds();
  if (const Ref<ScrollingBackground> background = ScrollingBackground::GetInstance()) {
    const float left = background->GetLeftMostClampX() - view.size.x / 2;
    const float right = background->GetRightMostClampX() + view.size.x / 2;
    view.center.x = (left + right) / 2;
    view.size.x = right - left;
  }
  return view;
}

int DifferingPixels(const Image& one, const Image& other) {
  int count = 0;
  for (std::size_t i = 0; i < one.Pixels.size() && i < other.Pixels.size(); ++i) {
    const Color32 a = one.Pixels[i], b = other.Pixels[i];
    count += a.r != b.r || a.g != b.g || a.b != b.b;
  }
  return count;
}

/// How many pixels on the screen show the object.
int ShownPixels(const Ref<GameObject>& object) {
  const Image with = Display::Screenshot();
  List<Ref<Renderer>> hidden;
  for (const Ref<Renderer>& renderer : object->GetComponentsInChildren<Renderer>()) {
    if (renderer->IsEnabled()) hidden.Add(renderer), renderer->SetEnabled(false);
  }
  const Image without = Display::Screenshot();
  for (const Ref<Renderer>& renderer : hidden) renderer->SetEnabled(true);
  return DifferingPixels(with, without);
}

bool IsDrawnByMainCamera(const Ref<Renderer>& renderer) {
  return (Camera::Main()->CullingMask & (1 << renderer->GetObject()->Layer())) != 0 &&
         !IsInInterface(renderer->GetObject()) && !renderer->GetObject()->GetComponent<ParticleSystem>();
}

/// The front-most larger thing over the middle of the thing's art, if the thing barely shows with it there and
/// clearly does without it.
std::string HiddenBehind(const Ref<GameObject>& object, const Ref<ComponentContainer>& holder) {
  const Bounds art = ArtOf(object);
  if (art.size.x <= 0 || art.size.y <= 0 || !Camera::Main()->ViewBounds().Contains2D(Vector2(art.center))) return "";
  Ref<Renderer> cover;
  for (const Ref<Renderer>& renderer : FindAllInScene<Renderer>()) {
    const Ref<GameObject>& other = renderer->GetObject();
    if (!renderer->IsActiveAndEnabled() || !IsDrawnByMainCamera(renderer) || other->IsAtOrBelow(object) ||
        other->Position().z >= object->Position().z)
      continue;
    // What a container hides of its content is meant to be hidden.
    if (holder && holder.Is<Container>() && other->IsAtOrBelow(holder->GetObject())) continue;
    const Bounds bounds = renderer->GetBounds();
    if (!bounds.Contains2D(Vector2(art.center)) || bounds.size.x * bounds.size.y <= art.size.x * art.size.y) continue;
    if (!cover || other->Position().z < cover->GetObject()->Position().z) cover = renderer;
  }
  if (!cover) return "";
  const int shown = ShownPixels(object);
  cover->SetEnabled(false);
  const int uncovered = ShownPixels(object);
  cover->SetEnabled(true);
  return uncovered > 0 && shown < kHiddenShare * uncovered ? cover->GetObject()->HierarchyName() : "";
}

std::string PlaceOf(const Ref<PlaysetObject>& thing) {
  if (const auto [holder, how] = HolderOf(thing->GetObject()); holder) return how + " " + NameOf(holder);
  if (const Ref<SurfaceCollider> under = SurfaceUnder(thing))
    return "on " + under->GetCollider2D()->GetObject()->HierarchyName();
  return fmt::format("to {}", Where(Vector2(ArtOf(thing->GetObject()).center)));
}

/// Where a thing at rest is, and what is wrong with that.
void DescribePlace(const Ref<PlaysetObject>& thing, const std::string& when, AuditFinding& finding) {
  const Ref<GameObject>& object = thing->GetObject();
  const Vector2 middle(ArtOf(object).center);
  const auto [holder, how] = HolderOf(object);
  const auto problem = [&](const std::string& what) { finding.problems.Add(fmt::format("{} {}", what, when)); };
  if (holder) {
    finding.found.Add(fmt::format("{} {} {}", when, how, NameOf(holder)));
  } else if (thing->IsInWater()) {
    finding.found.Add(fmt::format("{} in the water", when));
  } else if (const Ref<SurfaceCollider> under = SurfaceUnder(thing); under && !thing->Falling) {
    finding.found.Add(fmt::format("{} on {}", when, under->GetCollider2D()->GetObject()->HierarchyName()));
  } else if (thing->Falling) {
    problem(fmt::format("still moves at {}", Where(middle)));
  } else if (thing->GravityMod() > 0) {
    problem(fmt::format("floats at {} with nothing under it", Where(middle)));
  }
  const std::optional<float> floor = FloorLine();
  const Ref<CollisionArea> ground = thing->GroundBox();
  const float bottom = ground ? ground->GetBounds().Min().y : ArtOf(object).Min().y;
  if (floor && bottom < *floor - kDepthTolerance && !(holder && holder.Is<Container>()))
    problem(fmt::format("lies under the floor at {}", Where(middle)));
  if (const Bounds reach = Reach(); !reach.Contains2D(middle))
    problem(fmt::format("is out of reach at {}", Where(middle)));
  if (const std::string cover = HiddenBehind(object, holder); !cover.empty())
    problem(fmt::format("is hidden behind {}", cover));
}

/// Leaves out the buttons on the screen, the scenery that scrolls, and the street view while it is shut.
bool IsTouchable(const Ref<TouchInputParser>& parser) {
  const Ref<GameObject>& object = parser->GetObject();
  return parser->IsActiveAndEnabled() && parser->Enabled && parser->CBArea && !IsInInterface(object) &&
         !object->GetComponent<ScrollingBackground>() && !IsOnShutStreet(object);
}

bool CanBeTouched(const Ref<PlaysetObject>& thing) {
  return thing->GetObject()->ActiveInHierarchy() && thing->TouchParser && IsTouchable(thing->TouchParser);
}

/// Things fixed to the place, such as a machine on a counter, take taps only.
bool CanBeCarried(const Ref<PlaysetObject>& thing) { return CanBeTouched(thing) && thing->Drag.Enabled; }

bool HasTappable(const Ref<GameObject>& object) {
  const Ref<Item> item = object->GetComponent<Item>();
  return item && (item->Tappable.Enabled || item->StatelessTappable.Enabled || item->StepTappable.Enabled);
}

/// What a tap can change that a player sees: what is shown, which frame, what plays, and the fields of the parts.
std::string Appearance(const Ref<GameObject>& object) {
  std::string look = fmt::format("{}{};", object->Name(), object->ActiveInHierarchy());
  for (const Ref<Component>& component : object->GetComponents<Component>()) {
    if (const Ref<MeshAnimator> animator = component.As<MeshAnimator>()) {
      look += fmt::format("frame {} {};", animator->CurrentFrame, animator->IsPlaying);
    } else if (const Ref<Animation> animation = component.As<Animation>()) {
      look += fmt::format("plays {};", animation->IsPlaying());
    } else if (const Ref<Renderer> renderer = component.As<Renderer>()) {
      look += fmt::format("shown {};", renderer->IsEnabled());
    } else if (!component.Is<PlaysetObject>() && !component.Is<TouchInputParser>()) {
      look += DumpFields(*component).ToJson();
    }
  }
  for (const Ref<GameObject>& child : object->Children()) look += Appearance(child);
  return look;
}

/// A spot a few units beside the thing, in view and best not on anything else that takes touches.
std::optional<Vector2> FreeSpotBeside(const Ref<PlaysetObject>& thing) {
  const Bounds view = Camera::Main()->ViewBounds();
  const Bounds art = ArtOf(thing->GetObject());
  const List<Ref<TouchInputParser>> parsers = FindAllInScene<TouchInputParser>();
  // Where nothing is free, on top of something else.
  std::optional<Vector2> crowded;
  for (const float distance : kCarryDistances) {
    const Vector2 spot = Vector2(art.center) + Vector2(distance, 0);
    if (Abs(spot.x - view.center.x) > view.size.x / 2 - art.size.x - 1) continue;
    const bool taken = std::ranges::any_of(parsers, [&](const Ref<TouchInputParser>& parser) {
      return parser != thing->TouchParser && IsTouchable(parser) && parser->CBArea->Contains(spot) &&
             !parser->GetObject()->IsAtOrBelow(thing->GetObject());
    });
    if (!taken) return spot;
    if (!crowded) crowded = spot;
  }
  return crowded;
}

std::string Sounds(const List<std::string>& clips) { return Join(clips, ", "); }

/// What a finger takes hold of to carry the thing: the thing, or, where it cannot be touched itself (wrapped up in a
/// gift), what it is inside of.
Ref<PlaysetObject> GripOf(const Ref<PlaysetObject>& thing) {
  if (!thing || CanBeTouched(thing)) return thing;
  for (Ref<GameObject> above = thing->GetObject()->Parent(); above; above = above->Parent()) {
    const Ref<PlaysetObject> outer = above->GetComponent<PlaysetObject>();
    if (outer && CanBeTouched(outer)) return outer;
  }
  return thing;
}

bool IsHeld(const Ref<PlaysetObject>& thing) {
  const Ref<PlaysetObject> grip = GripOf(thing);
  return grip && grip->IsBeingTouched();
}

/// Whether the thing is not back where it was, on what it was.
bool IsDisplaced(const Ref<PlaysetObject>& thing, Vector2 where, const Ref<ComponentContainer>& holder) {
  return !thing || (Vector2(ArtOf(thing->GetObject()).center) - where).Length() > kPutBackTolerance ||
         HolderOf(thing->GetObject()).first != holder;
}

}  // namespace

bool Driver::Carry(const Ref<PlaysetObject>& thing, Vector2 by, List<std::string>* pick_up_sounds, Vector2* finger) {
  const Vector2 start = Target(GripOf(thing)->GetObject()).TouchPoint();
  Audio::PlayedClips().clear();
  InputFeed::FingerDown(kAuditFinger, start);
  Step(kFramesToLift);
  if (!IsHeld(thing)) {
    // The finger found something else in front of it: that one is let be rather than carried off in its place.
    InputFeed::FingerCancel(kAuditFinger);
    Step();
    if (pick_up_sounds) pick_up_sounds->clear();
    if (finger) *finger = Camera::Main()->ScreenToWorldPoint(start);
    return false;
  }
  const Vector2 goal = start + WorldToScreen(by) - WorldToScreen({});
  for (int frame = 1; frame <= kCarryFrames; ++frame) {
    InputFeed::FingerMove(kAuditFinger, Lerp(start, goal, static_cast<float>(frame) / kCarryFrames));
    Step();
  }
  Step(kFramesToCatchUp);
  const bool lifted = IsHeld(thing);
  if (pick_up_sounds) *pick_up_sounds = Audio::PlayedClips();
  if (finger) *finger = Camera::Main()->ScreenToWorldPoint(goal);
  return lifted;
}

bool Driver::PutBack(const Ref<PlaysetObject>& thing, Vector2 where) {
  if (!thing) return false;
  if ((where - Vector2(ArtOf(thing->GetObject()).center)).Length() < kPutBackTolerance) return true;
  BringIntoView(Target(thing->GetObject()));
  Vector2 finger;
  const bool lifted = Carry(thing, where - Vector2(ArtOf(thing->GetObject()).center), nullptr, &finger);
  // A held thing hangs a little off the finger: the finger makes up for it.
  for (int round = 0; round < kPutBackRounds && lifted && thing; ++round) {
    finger += where - Vector2(ArtOf(thing->GetObject()).center);
    InputFeed::FingerMove(kAuditFinger, WorldToScreen(finger));
    Step(kFramesToCatchUp);
  }
  InputFeed::FingerUp(kAuditFinger);
  Settle();
  return lifted;
}

void Driver::AuditDrag(const Ref<PlaysetObject>& thing, AuditFinding& finding) {
  const Ref<GameObject> object = thing->GetObject();
  DescribePlace(thing, "at first", finding);
  BringIntoView(Target(object));
  const Vector2 before(ArtOf(object).center);
  const Ref<ComponentContainer> holder = HolderOf(object).first;
  const std::optional<Vector2> spot = FreeSpotBeside(thing);
  if (!spot) {
    finding.found.Add("no free spot beside it to carry it to");
    return;
  }
  List<std::string> pick_up;
  Vector2 finger;
  const Vector2 touched = Target(object).TouchPoint();
  const bool lifted = Carry(thing, *spot - before, &pick_up, &finger);
  if (!thing) {
    InputFeed::FingerUp(kAuditFinger);
    Settle();
    finding.found.Add("gone while carried");
    return;
  }
  const Vector2 carried(ArtOf(object).center);
  if (!lifted) finding.problems.Add("does not lift");
  if (lifted && pick_up.empty()) finding.problems.Add("lifts without a sound");
  if (lifted && !pick_up.empty()) finding.found.Add(fmt::format("lifts with {}", Sounds(pick_up)));
  // Where the finger went, the thing should have gone too, give or take the lift as it is picked up, which for a
  // big thing can be as much as its height.
  const Vector2 finger_moved = finger - Camera::Main()->ScreenToWorldPoint(touched);
  const bool follows = (carried - before).Length() >= kLeastMove &&
                       ((carried - before) - finger_moved).Length() <= kFollowTolerance + ArtOf(object).size.y;
  if (lifted && !follows) finding.problems.Add(fmt::format("does not follow the finger (at {})", Where(carried)));
  Audio::PlayedClips().clear();
  InputFeed::FingerUp(kAuditFinger);
  Settle();
  if (!thing) {
    finding.found.Add("gone when dropped");
    return;
  }
  if (lifted && Audio::PlayedClips().empty()) finding.problems.Add("lands without a sound");
  if (lifted && !Audio::PlayedClips().empty())
    finding.found.Add(fmt::format("lands with {}", Sounds(Audio::PlayedClips())));
  DescribePlace(thing, "when dropped", finding);
  if (!PutBack(thing, before)) {
    finding.problems.Add("cannot be lifted again where it landed");
    return;
  }
  if (thing && IsDisplaced(thing, before, holder))
    finding.found.Add(fmt::format("not quite put back (at {})", Where(Vector2(ArtOf(object).center))));
}

void Driver::AuditTap(const Ref<TouchInputParser>& parser, AuditFinding& finding) {
  const Ref<GameObject> object = parser->GetObject();
  if (const Ref<LoadSceneButton> door = object->GetComponentInChildren<LoadSceneButton>()) {
    finding.found.Add(fmt::format("a door to {}, not tapped", door->sceneName));
    return;
  }
  const std::string title = Scenes::ActiveTitle();
  const Target target(object);
  BringIntoView(target);
  const std::string before = Appearance(object);
  bool changed = false;
  Audio::PlayedClips().clear();
  InputFeed::FingerDown(kAuditFinger, target.TouchPoint());
  Step(kFramesToLift);
  InputFeed::FingerUp(kAuditFinger);
  for (int left = RoundToInt(kTapWatchSeconds / Time::kStep); left > 0; --left) {
    Step();
    if (Scenes::ActiveTitle() != title || !object) break;
    changed = changed || Appearance(object) != before;
  }
  const List<std::string> sounds = Audio::PlayedClips();
  if (Scenes::ActiveTitle() != title) {
    return;
  }
  Settle();
  if (!sounds.empty()) finding.found.Add(fmt::format("sounds {}", Sounds(sounds)));
  if (changed) finding.found.Add("changes");
  if (sounds.empty() && !changed)
    finding.problems.Add("a tap does nothing that shows or sounds");
  else if (sounds.empty())
    finding.problems.Add("a tap makes no sound");
}

void Driver::AuditHolder(const Ref<ComponentContainer>& holder, AuditFinding& finding) {
  const Ref<GameObject> object = holder->GetObject();
  const Ref<WorldSurface> surface = holder.As<WorldSurface>();
  const Ref<Hook> hook = holder.As<Hook>();
  const Ref<Container> container = holder.As<Container>();
  const bool is_seat = surface && (surface->Kind() == SurfaceType::Chair || surface->Kind() == SurfaceType::Sofa ||
                                   surface->Kind() == SurfaceType::Bed);
  const auto fits = [&](const Ref<PlaysetObject>& thing) {
    if (!CanBeCarried(thing) || object->IsAtOrBelow(thing->GetObject()) || thing->GetObject()->IsAtOrBelow(object) ||
        thing->Falling)
      return false;
    if (surface) return surface->IsAllowedToAttach(thing);
    const Ref<Item> item = thing.As<Item>();
    if (!item) return false;
    if (hook) {
      const bool garment = item->ClothingComponent.Enabled;
      return item->Attachable.Hangable && (garment ? hook->canHangClothes : hook->canHangMisc) &&
             item->Attachable.HasAllowingTagSet(hook);
    }
    return item->Attachable.AttachToContainer && item->Attachable.IsContainerSurfaceBigEnough(container) &&
           container->HasRoomFor(item, true) && item->Attachable.HasAllowingTagSet(container);
  };
  List<Ref<PlaysetObject>> candidates = FindAllInScene<PlaysetObject>();
  candidates.RemoveIf([&](const Ref<PlaysetObject>& thing) { return !fits(thing); });
  const Vector2 middle(object->Position());
  const auto rank = [&](const Ref<PlaysetObject>& thing) {
    // People for seats and beds, small things for the rest; the nearest first.
    const bool preferred = is_seat == thing.Is<Character>();
    return (preferred ? 0.0f : 1000.0f) + (Vector2(thing->Position()) - middle).Length();
  };
  std::ranges::sort(candidates, {}, rank);
  if (candidates.empty()) {
    finding.found.Add("nothing in the place fits it");
    return;
  }
  const Ref<PlaysetObject> thing = candidates[0];
  const Vector2 before(ArtOf(thing->GetObject()).center);
  const Ref<ComponentContainer> was_on = HolderOf(thing->GetObject()).first;
  const std::string name = thing->GetObject()->HierarchyName();
  Ref<GameObject> goal = object;
  if (container && container->ContainerArea) goal = container->ContainerArea->GetObject();
  if (hook && hook->HookArea) goal = hook->HookArea->GetObject();
  if (surface && surface->SurfaceCollider.GetCollider2D()) goal = surface->SurfaceCollider.GetCollider2D()->GetObject();
  Drag(Target(thing->GetObject()), Target(goal), 0.5f);
  const Ref<SurfaceCollider> under = thing ? SurfaceUnder(thing) : nullptr;
  const bool holds = thing && (thing->GetObject()->IsAtOrBelow(object) ||
                               (surface && under && under->GetWorldSurface() == surface && !thing->Falling));
  if (holds) {
    finding.found.Add(fmt::format("holds {}", name));
  } else if (!thing) {
    finding.found.Add(fmt::format("{} is gone", name));
    return;
  } else {
    finding.problems.Add(fmt::format("does not hold {} (it went {})", name, PlaceOf(thing)));
  }
  if (!PutBack(thing, before)) {
    finding.found.Add(fmt::format("{} cannot be lifted out again", name));
    return;
  }
  if (IsDisplaced(thing, before, was_on)) finding.found.Add(fmt::format("{} is not quite back", name));
}

void Driver::Audit(const Words& words) {
  bool json = false, strict = false;
  List<std::string> names;
  for (int i = 1; i < words.Count(); ++i) {
    if (words[i] == "--json")
      json = true;
    else if (words[i] == "--strict")
      strict = true;
    else if (names.Add(words[i]); Target::FindAll(words[i]).empty())
      Target::Find(words[i]);  // names the nearest
  }
  AwaitInput();
  // The place settles quietly for a moment after the door, and the audit starts on a place at rest.
  Step(RoundToInt(kQuietAfterDoor / Time::kStep));
  Settle();
  List<AuditFinding> findings;
  const std::string title = Scenes::ActiveTitle();
  // A scene that no camera shows, such as a lift's own, which only keeps the riders between floors, has nothing that a
  // finger can reach; the audit says so and touches nothing.
  const Ref<Camera> camera = Camera::Main();
  if (!camera) findings.Add({"place", title, {}, {"no camera shows it, so a finger reaches nothing"}});
  const float camera_x = camera ? camera->Position().x : 0;
  // Each thing is audited once: known by itself while the place stays open, and by its path (the nth of that path)
  // once a door or a lift has led away and back and made the place anew. The names are looked up again then.
  std::set<std::pair<std::string, const GameObject*>> done;
  std::set<std::string> done_paths;
  bool made_anew = false;
  List<std::string> touchable;
  List<Ref<GameObject>> named;
  const auto look_up_names = [&] {
    named.clear();
    for (const std::string& name : names) {
      for (const Ref<GameObject>& one : Target::FindAll(name)) named.Add(one);
    }
  };
  look_up_names();
  const auto is_audited = [&](const Ref<GameObject>& object) {
    return names.empty() || std::ranges::any_of(named, [&](const auto& one) { return object->IsAtOrBelow(one); });
  };
  // Runs `audit` on each of `find()` that is not done yet. `audit` returns false for one that it leaves out.
  const auto each = [&](const std::string& kind, auto find, auto audit) {
    if (!camera) return;
    for (bool again = true; again;) {
      again = false;
      std::map<std::string, int> seen;
      for (const auto& one : find()) {
        if (!one) break;
        const Ref<GameObject> object = one->GetObject();
        const std::string key = fmt::format("{} {}#{}", kind, object->HierarchyName(), seen[object->HierarchyName()]++);
        if (done.contains({kind, object.Get()}) || (made_anew && done_paths.contains(key)) || !is_audited(object))
          continue;
        findings.Add({kind, object->HierarchyName(), {}, {}});
        if (!audit(one, findings.back())) {
          findings.RemoveAt(findings.Count() - 1);
          continue;
        }
        done.insert({kind, object.Get()});
        done_paths.insert(key);
        if (Scenes::ActiveTitle() == title) continue;
        AwaitInput();
        findings.back().found.Add(fmt::format("this led to {}", Scenes::ActiveTitle()));
        GoTo(title);
        done.clear();
        made_anew = again = true;
        look_up_names();
        break;
      }
    }
  };
  each(
      "drag", [] { return FindAllInScene<PlaysetObject>(); },
      [&](const Ref<PlaysetObject>& thing, AuditFinding& finding) {
        if (!CanBeCarried(thing)) return false;
        touchable.Add(thing->GetObject()->HierarchyName());
        AuditDrag(thing, finding);
        return true;
      });
  each(
      "tap", [] { return FindAllInScene<TouchInputParser>(); },
      [&](const Ref<TouchInputParser>& parser, AuditFinding& finding) {
        const Ref<PlaysetObject> thing = parser->GetObject()->GetComponentInParent<PlaysetObject>();
        const bool takes_taps = thing ? thing->TouchParser == parser && (HasTappable(parser->GetObject()) ||
                                                                         (CanBeTouched(thing) && !thing->Drag.Enabled))
                                      : IsTouchable(parser);
        if (!takes_taps) return false;
        touchable.Add(parser->GetObject()->HierarchyName());
        AuditTap(parser, finding);
        return true;
      });
  const auto holders = [] {
    List<Ref<ComponentContainer>> all;
    for (const Ref<WorldSurface>& surface : FindAllInScene<WorldSurface>()) {
      if (std::ranges::find(kHolderLayers, surface->GetObject()->Layer()) != std::end(kHolderLayers)) all.Add(surface);
    }
    for (const Ref<Hook>& hook : FindAllInScene<Hook>()) all.Add(hook);
    for (const Ref<Container>& container : FindAllInScene<Container>()) all.Add(container);
    return all;
  };
  each("holds", holders, [&](const Ref<ComponentContainer>& holder, AuditFinding& finding) {
    const Ref<GameObject> object = holder->GetObject();
    const Ref<Container> container = holder.As<Container>();
    if (!holder->IsActiveAndEnabled() || IsInInterface(object) || IsOnShutStreet(object) ||
        object->GetComponentInParent<Character>() || (container && !container->IsEnabled()))
      return false;
    AuditHolder(holder, finding);
    return true;
  });
  each(
      "fixed", [] { return FindAllInScene<ComponentContainer>(); },
      [&](const Ref<ComponentContainer>& thing, AuditFinding& finding) {
        const Ref<GameObject> object = thing->GetObject();
        const bool from_item = object->GetComponent<Item>() || object->TemplatePath().starts_with("items/");
        const Bounds art = ArtOf(object);
        const Ref<TouchInputParser> own = object->GetComponentInChildren<TouchInputParser>();
        const bool looks_movable =
            from_item && !IsInInterface(object) && !IsOnShutStreet(object) &&
            object->GetComponentInParent<PlaysetObject>(Inactive::Include) == thing.As<PlaysetObject>() &&
            std::ranges::none_of(
                touchable,
                [&](const std::string& path) { return (object->HierarchyName() + "/").starts_with(path + "/"); }) &&
            art.size.x > 0 && art.size.x <= kToySize && art.size.y <= kToySize && !(own && IsTouchable(own));
        if (!looks_movable) return false;
        finding.problems.Add("looks movable but takes no touch");
        return true;
      });
  if (camera) Look(camera_x);
  Step(2);

  int with_problems = 0, problems = 0;
  OrderedMap<std::string, int> kinds;
  for (const AuditFinding& finding : findings) {
    ++kinds[finding.kind];
    problems += finding.problems.Count();
    with_problems += !finding.problems.empty();
  }
  List<std::string> counts;
  for (const auto& [kind, count] : kinds) counts.Add(fmt::format("{} {}", count, kind));
  const std::string summary =
      fmt::format("{}: {} things ({}); {} problem{} in {} of them", Scenes::ActiveTitle(), findings.Count(),
                  Join(counts, ", "), problems, problems == 1 ? "" : "s", with_problems);
  if (json) {
    const AuditReport report{.scene = Scenes::ActiveTitle(), .objects = findings, .summary = summary};
    fmt::print("{}\n", FieldType<AuditReport>::Dump(report).ToJson());
  }
  // Scripts look for these lines with `expect log`.
  for (const AuditFinding& finding : findings) {
    messages_.Add(fmt::format("{} {}{}{}", finding.kind, finding.path,
                              finding.found.empty() ? "" : ": " + Join(finding.found, "; "),
                              finding.problems.empty() ? "" : " -- " + Join(finding.problems, "; ")));
    if (!json) fmt::print("{}\n", messages_.back());
  }
  messages_.Add("audit " + summary);
  if (!json) fmt::print("{}\n", messages_.back());
  std::fflush(stdout);
  if (!strict) return;
  List<std::string> unallowed;
  for (const AuditFinding& finding : findings) {
    for (const std::string& problem : finding.problems) {
      const std::string line = fmt::format("{}: {}", finding.path, problem);
      if (std::ranges::none_of(allowed_failures_, [&](const std::string& text) { return Contains(line, text); }))
        unallowed.Add(line);
    }
  }
  if (!unallowed.empty()) Raise("the audit found {} problems: {}", unallowed.Count(), Join(unallowed, "; "));
}

}  // namespace kivo::playtest

namespace kivo {
REGISTER_STRUCT(playtest::AuditFinding, kind, path, found, problems);
REGISTER_STRUCT(playtest::AuditReport, scene, objects, summary);
}  // namespace kivo
