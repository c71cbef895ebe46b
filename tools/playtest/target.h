#pragma once

#include <optional>
#include <string>

#include "engine/graphics/camera.h"
#include "engine/math/geometry.h"
#include "engine/scene/game_object.h"

namespace kivo {
class TouchInputParser;
}

namespace kivo::playtest {

/// What a script points at: an object, perhaps with an offset ("Mug", "Tray/Mug", "Shelf+1,0"), a place in the world
/// ("3,-2") or one on the screen ("@640,360").
class Target {
 public:
  /// Raises when no object or more than one answers to the name.
  explicit Target(const std::string& text);
  explicit Target(Ref<GameObject> object) : object_(std::move(object)) {}
  explicit Target(Vector2 point) : point_(point) {}

  static List<Ref<GameObject>> FindAll(const std::string& name);
  static Ref<GameObject> Find(const std::string& name);
  static std::optional<Vector2> ParsePoint(std::string_view text);

  const Ref<GameObject>& Object() const { return object_; }
  bool IsOnScreenOnly() const { return in_pixels_; }
  /// In the world.
  Vector2 Middle() const;
  /// In pixels: its middle, or else a spot where nothing lies in front of it.
  /// The camera of the overlay that the object belongs to, if it has one of its own.
  Ref<Camera> OverlayCamera() const;
  Vector2 TouchPoint() const;
  /// Around its touch area, its collider or its art.
  Bounds Extent() const;

 private:
  Ref<TouchInputParser> Parser() const;

  Ref<GameObject> object_;
  Vector2 point_;
  bool in_pixels_ = false;
};

Vector2 WorldToScreen(Vector2 world);

}  // namespace kivo::playtest
