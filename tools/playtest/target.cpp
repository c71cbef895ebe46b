/*
 * Turns the text by which a script points at something into an object or a point, and that into
 * the pixel to touch. The constructor parses the text and looks names up through Find, which
 * searches the whole scene tree from strict to loose matches. Extent and Middle then place the
 * target in the world, and TouchPoint picks a spot and the camera that turns it into pixels.
 * Places are worked out at each call, so a target follows an object that moves.
 */
#include "playtest/target.h"

#include "core/objects/component_container.h"
#include "engine/base/strings.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "engine/scene/scenes.h"
#include "playtest/authored_names.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_input_parser.h"

namespace kivo::playtest {
namespace {

/// From the middle of a touch area outwards, as shares of its size.
constexpr float kTouchSpots[] = {0, 0.15f, -0.15f, 0.3f, -0.3f, 0.44f, -0.44f};

void Collect(const List<Ref<GameObject>>& objects, List<Ref<GameObject>>& all) {
  for (const Ref<GameObject>& object : objects) {
    all.Add(object);
    Collect(object->Children(), all);
  }
}

// Makes names comparable whatever their case, underscores or clone mark: "Bed_Pillow(Clone)"
// becomes "bedpillow". Slashes stay, so paths can still be compared by steps.
std::string Simplified(std::string_view name) { return ToLower(ReplaceAll(ReplaceAll(name, "(Clone)", ""), "_", "")); }

// Matches whole steps only, since both sides get a leading slash: "Bed" fits "Room/Bed" but not
// "Room/FlowerBed". A name that itself starts with a slash must be the full path: "/Room/Bed" has
// 9 characters, one more than "Room/Bed".
bool PathEndsWith(const std::string& path, const std::string& name) {
  return ("/" + path).ends_with(name.starts_with('/') ? name : "/" + name) &&
         (!name.starts_with('/') || path.size() + 1 == name.size());
}

/// "Bed/Pillow" also finds a pillow that lies deeper in the bed.
bool AnswersTo(Ref<GameObject> object, const std::string& name, auto is_called) {
  const List<std::string> steps = Split(name, '/');
  if (!is_called(object, steps.back())) return false;
  // The last step must be the object itself; the others are sought upwards, starting at the parent
  // so that one object never serves two steps. Taking the nearest match is enough, as it leaves
  // the most ancestors for the steps still to come.
  for (int step = steps.Count() - 2; step >= 0; --step) {
    do object = object->Parent();
    while (object && !is_called(object, steps[step]));
    if (!object) return false;
  }
  return true;
}

// An authored path, where there is one, decides alone; the object's current name counts only
// without it.
bool IsCalled(const Ref<GameObject>& object, const std::string& name) {
  const std::string authored = AuthoredPath(object);
  return authored.empty() ? object->Name() == name : PathEndsWith(authored, name);
}

bool IsMadeFrom(const Ref<GameObject>& object, const std::string& name) {
  return IsCalled(object, name) || Simplified(object->Name()) == Simplified(name) ||
         PathEndsWith(Simplified(object->TemplatePath()), Simplified(name));
}

Ref<Camera> CameraOf(const Ref<TouchInputParser>& parser) {
  return parser && parser->TargetCamera ? parser->TargetCamera : Camera::Main();
}

/// A button of the interface has no touch receiver of its own: it is touched where the camera that draws its layer
/// shows it, the last of them to draw, as the finger sees it; else where the main camera shows it.
Ref<Camera> CameraShowing(const Ref<GameObject>& object) {
  Ref<Camera> main = Camera::Main();
  if (!object || (main && (main->CullingMask & (1 << object->Layer())))) return main;
  Ref<Camera> showing;
  for (const Ref<Camera>& camera : Camera::All()) {
    // Layer 5 is bit 32 of the mask. A camera that draws into a texture is passed over, and a
    // later match replaces an earlier one.
    if (!camera->TargetTexture && (camera->CullingMask & (1 << object->Layer()))) showing = camera;
  }
  return showing ? showing : main;
}

}  // namespace

Vector2 WorldToScreen(Vector2 world) { return Camera::Main()->WorldToScreenPoint(world); }

std::optional<Vector2> Target::ParsePoint(std::string_view text) {
  const List<std::string> pair = Split(text, ',');
  if (pair.Count() != 2 || !ParseNumber(pair[0]) || !ParseNumber(pair[1])) return std::nullopt;
  return Vector2(*ParseNumber(pair[0]), *ParseNumber(pair[1]));
}

List<Ref<GameObject>> Target::FindAll(const std::string& name) {
  List<Ref<GameObject>> all;
  Collect(Scenes::Roots(), all);
  const std::function<bool(const Ref<GameObject>&)> ways[] = {
      [&](const auto& object) { return Contains(name, "/") && PathEndsWith(object->HierarchyName(), name); },
      [&](const auto& object) { return AnswersTo(object, name, IsCalled); },
      [&](const auto& object) { return AnswersTo(object, name, IsMadeFrom); }};
  // The first pass that finds something wins, so a loose match never makes a strict one ambiguous.
  // Activity weighs more than strictness: an active object found by the loosest way comes before
  // an inactive one with the exact name.
  for (const bool only_active : {true, false}) {
    for (const auto& matches : ways) {
      List<Ref<GameObject>> found = all;
      found.RemoveIf(
          [&](const auto& object) { return (only_active && !object->ActiveInHierarchy()) || !matches(object); });
      if (!found.empty()) return found;
    }
  }
  return {};
}

Ref<GameObject> Target::Find(const std::string& name) {
  const List<Ref<GameObject>> found = FindAll(name);
  if (found.Count() == 1) return found[0];
  // Several matches are listed by their full paths, so that the script can name a longer one.
  // Without a match the list is still empty here, and is filled with all names in the scene to
  // suggest a near one.
  List<std::string> names;
  for (const Ref<GameObject>& object : found) names.Add(object->HierarchyName());
  if (!found.empty()) Raise("'{}' could be any of {}", name, Join(names, ", "));
  List<Ref<GameObject>> all;
  Collect(Scenes::Roots(), all);
  for (const Ref<GameObject>& object : all) names.Add(object->Name());
  Raise("there is no '{}'{}", name, SuggestNearest(name, names));
}

Target::Target(const std::string& text) : in_pixels_(text.starts_with('@')) {
  // A point is tried before a name, so "3,-2" is never looked up as an object. Otherwise the first
  // + splits the text: "Shelf+1,0" finds "Shelf" and keeps (1,0) in point_, which is an offset
  // whenever there is an object.
  if (const std::optional<Vector2> point = ParsePoint(text.substr(in_pixels_ ? 1 : 0))) {
    point_ = *point;
    return;
  }
  const std::size_t plus = text.find('+');
  object_ = Find(text.substr(0, plus));
  if (plus == text.npos) return;
  const std::optional<Vector2> offset = ParsePoint(text.substr(plus + 1));
  if (!offset) Raise("expected x,y after the + in '{}'", text);
  point_ = *offset;
}

Ref<TouchInputParser> Target::Parser() const {
  const Ref<TouchInputParser> parser = object_ ? object_->GetComponent<TouchInputParser>() : nullptr;
  // A parser without an area counts as none, so callers may use CBArea unchecked and Extent falls
  // through to the collider.
  return parser && parser->CBArea ? parser : nullptr;
}

// The first source that exists wins, the touch area before all others. A bare point, or an object
// with none of them, gets a size of zero. The offset is left out here; Middle adds it.
Bounds Target::Extent() const {
  if (!object_) return {point_, {}};
  if (const Ref<TouchInputParser> parser = Parser()) return parser->CBArea->GetBounds();
  if (const Ref<Collider> collider = object_->GetComponent<Collider>()) return collider->WorldBounds();
  if (const Ref<CollisionArea> area = object_->GetComponent<CollisionArea>()) return area->GetBounds();
  if (const Ref<Renderer> art = object_->GetComponentInChildren<Renderer>()) return art->GetBounds();
  return {object_->Position(), {}};
}

Vector2 Target::Middle() const {
  if (in_pixels_) return Camera::Main()->ScreenToWorldPoint(point_);
  return object_ ? Vector2(Extent().center) + point_ : point_;
}

Ref<Camera> Target::OverlayCamera() const {
  if (!object_ || !object_->IsKeptAcrossScenes()) return nullptr;
  // Inactive ones are included, so the camera is found even while the overlay is hidden.
  return object_->Root()->GetComponentInChildren<Camera>(Inactive::Include);
}

Vector2 Target::TouchPoint() const {
  if (in_pixels_) return point_;
  // An overlay kept across scenes that has a camera of its own, such as the testers' tool, is touched through it.
  if (const Ref<Camera> overlay = OverlayCamera()) return overlay->WorldToScreenPoint(Middle());
  const Ref<TouchInputParser> own = Parser();
  if (!own && object_) return CameraShowing(object_)->WorldToScreenPoint(Middle());
  Vector2 chosen = Middle();
  // Only a target without an offset is moved to a free spot; an offset asks for that very place.
  if (own && point_ == Vector2()) {
    const List<Ref<TouchInputParser>> others = FindAllInScene<TouchInputParser>();
    const auto is_free = [&](Vector2 spot) {
      return own->CBArea->Contains(spot) && std::ranges::none_of(others, [&](const Ref<TouchInputParser>& other) {
               // At equal depth the other area counts as lying in front, so a spot that both share
               // is not free.
               return other != own && other->IsEnabled() && other->CBArea && other->Position().z <= own->Position().z &&
                      other->CBArea->Contains(spot);
             });
    };
    // Seven by seven spots, the middle first. In an area 2 wide around x = 10, the share 0.15
    // gives 10.3 and 0.44 gives 10.88, still inside the edge at 11.
    List<Vector2> spots;
    for (const float y : kTouchSpots) {
      for (const float x : kTouchSpots) spots.Add(chosen + Multiply(Vector2(x, y), Vector2(Extent().size)));
    }
    // A finger reaches only what the camera shows: a curtain that hangs mostly above the view is touched at its hem.
    const Bounds view = CameraOf(own)->ViewBounds();
    const auto free_in_view = [&](Vector2 spot) { return view.Contains2D(spot) && is_free(spot); };
    if (const auto free = std::ranges::find_if(spots, free_in_view); free != spots.end()) {
      // A free spot in view comes first, then a free one anywhere; if there is neither, the middle
      // stays chosen.
      chosen = *free;
    } else if (const auto any = std::ranges::find_if(spots, is_free); any != spots.end()) {
      chosen = *any;
    }
  }
  return CameraOf(own)->WorldToScreenPoint(chosen);
}

}  // namespace kivo::playtest
