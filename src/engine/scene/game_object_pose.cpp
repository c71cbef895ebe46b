/*
 * Stores each object's pose relative to its parent and derives the world pose from it. Setters for
 * the world convert to local values and pass them to the local setters, which mark the cached
 * matrix stale through PoseChanged. LocalToWorld works the matrix out again when it is next read.
 * World rotations are instead built up from the chain of parents, as the matrix has scale mixed
 * into it.
 */
#include "engine/scene/game_object.h"

#include "engine/graphics/renderer.h"

namespace kivo {
namespace {

constexpr float kFullTurn = 360;

float Wrapped(float degrees) {
  // -90 gives -90 + 360 = 270. A tiny negative angle can round up to 360 itself, and an infinite
  // one ends as no number; both fail the range test below and become 0.
  const float wrapped = degrees - kFullTurn * std::floor(degrees / kFullTurn);
  return wrapped >= 0 && wrapped < kFullTurn ? wrapped : 0;
}

/// A rotation as it looks through a parent's mirrored axes. Its own inverse.
Quaternion Mirrored(Quaternion rotation, Vector3 scale) {
  // With a scale of (-1, 1, 1), x stays while y and z change sign, so a turn of 30 degrees about z
  // becomes one of -30.
  const Vector3 sign(Sign(scale.x), Sign(scale.y), Sign(scale.z));
  return {rotation.x * sign.y * sign.z, rotation.y * sign.x * sign.z, rotation.z * sign.x * sign.y, rotation.w};
}

bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Undoes Rotation: the recursion reaches the root first, then takes off each ancestor's rotation
// and mirroring on the way back down.
Quaternion ToLocal(const Ref<GameObject>& parent, Quaternion world) {
  if (!parent) return world;
  return Mirrored(parent->LocalRotation().Inverse() * ToLocal(parent->Parent(), world), parent->LocalScale());
}

}  // namespace

Vector3 GameObject::LocalPosition() const {
  RequireAlive();
  return position_;
}

Quaternion GameObject::LocalRotation() const {
  RequireAlive();
  return rotation_;
}

Vector3 GameObject::LocalScale() const {
  RequireAlive();
  return scale_;
}

Vector3 GameObject::LocalEulerAngles() const {
  RequireAlive();
  return angles_;
}

void GameObject::SetLocalPosition(Vector3 position) {
  RequireAlive();
  // A position that is no number would be saved, and the object lost for good.
  if (!IsFinite(position)) return Log::Warning("'{}' was given a position that is not finite", name_);
  // Stops here so that an unchanged position does not make everything below stale.
  if (Same(position, position_)) return;
  position_ = position;
  PoseChanged();
}

void GameObject::SetLocalRotation(Quaternion rotation) {
  RequireAlive();
  // The sum of the squares is finite only if all four parts are, so one test covers them.
  if (!std::isfinite(Dot(rotation, rotation)))
    return Log::Warning("'{}' was given a rotation that is not finite", name_);
  rotation_ = rotation.Normalized();
  angles_ = rotation_.EulerAngles();
  PoseChanged();
}

void GameObject::SetLocalScale(Vector3 scale) {
  RequireAlive();
  if (!IsFinite(scale)) return Log::Warning("'{}' was given a scale that is not finite", name_);
  if (Same(scale, scale_)) return;
  scale_ = scale;
  PoseChanged();
}

void GameObject::SetLocalEulerAngles(Vector3 angles) {
  RequireAlive();
  angles = {Wrapped(angles.x), Wrapped(angles.y), Wrapped(angles.z)};
  if (Same(angles, angles_)) return;
  // The angles are stored as given, after wrapping. Going through SetLocalRotation would replace
  // them with angles worked out from the rotation, which may be another triple for the same turn.
  angles_ = angles;
  rotation_ = Quaternion::Euler(angles);
  PoseChanged();
}

Quaternion GameObject::Rotation() const {
  Quaternion rotation = LocalRotation();
  for (const GameObject* above = parent_; above; above = above->parent_) {
    rotation = above->rotation_ * Mirrored(rotation, above->scale_);
  }
  return rotation;
}

Vector3 GameObject::EulerAngles() const {
  const Quaternion world = Rotation();
  // If the parents add no turn, the stored angles are returned, so that they read back as they
  // were set.
  const bool as_local =
      world.w == rotation_.w && Same({world.x, world.y, world.z}, {rotation_.x, rotation_.y, rotation_.z});
  return as_local ? angles_ : world.EulerAngles();
}

Vector3 GameObject::LossyScale() const {
  if (!Parent()) return scale_;
  const Matrix4& world = LocalToWorld();
  const Quaternion back = Rotation().Inverse();
  // Each column is a local axis in the world, with its scale as length. Turned back, it lies along
  // its own axis and keeps its sign: a scale of 3 under a parent of 2 gives 6.
  return {(back * world.Column(0)).x, (back * world.Column(1)).y, (back * world.Column(2)).z};
}

void GameObject::SetPosition(Vector3 position) {
  if (!Parent()) return SetLocalPosition(position);
  // With the parent at x = 10 and a scale of 2, a world x of 14 is 4 away and becomes a local 2.
  SetLocalPosition(parent_->WorldToLocal().MultiplyVector(position - parent_->Position()));
}

void GameObject::SetRotation(Quaternion rotation) {
  const Quaternion local = ToLocal(Parent(), rotation);
  // Writing an equal rotation would lose the angles as they were set.
  if (local.w != rotation_.w || !Same({local.x, local.y, local.z}, {rotation_.x, rotation_.y, rotation_.z})) {
    SetLocalRotation(local);
  }
}

void GameObject::SetEulerAngles(Vector3 angles) {
  if (!Parent()) return SetLocalEulerAngles(angles);
  SetRotation(Quaternion::Euler(angles));
}

void GameObject::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
  // An object at x = 2 turned by 180 degrees about z around x = 1 lands at x = 0.
  SetPosition(point + turn * (Position() - point));
  SetRotation(turn * Rotation());
}

const Matrix4& GameObject::LocalToWorld() const {
  RequireAlive();
  if (world_stale_) {
    const Matrix4 local = Matrix4::TRS(position_, rotation_, scale_);
    // Reading the parent's matrix refreshes it too, so above an up-to-date object no ancestor is
    // stale. PoseChanged relies on this when it stops early. The reference returned shows the new
    // pose after the next recalculation.
    world_ = parent_ ? parent_->LocalToWorld() * local : local;
    world_stale_ = false;
  }
  return world_;
}

void GameObject::PoseChanged() {
  // Below a stale object everything is stale already.
  if (std::exchange(world_stale_, true)) return;
  // Until the matrix is read again, further moves end at the test above and the renderers are not
  // told of them.
  for (Renderer* renderer = shown_renderers_; renderer; renderer = renderer->next_on_object_) renderer->Moved();
  for (const Ref<GameObject>& child : children_) child->PoseChanged();
}

}  // namespace kivo
