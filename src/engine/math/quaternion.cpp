/*
 * Builds rotations from angles, axes and directions, reads them back as Euler angles and blends
 * between them. Angles come in and go out as degrees but are halved inside, because a quaternion
 * stores the sine and cosine of half its turn. The comparisons and blends expect unit quaternions,
 * and Mix normalizes what it returns. Equality is checked before an arc is measured, which keeps
 * the arc away from zero.
 */
#include "engine/math/quaternion.h"

namespace kivo {
namespace {

// The dot of two unit quaternions is the cosine of half the angle between them, so this allows
// about 0.16 degrees.
constexpr float kSameRotation = 1 - 1e-6f;

/// Rounding noise just below zero must read back as 0, not as 359.99997.
float ToPositiveDegrees(double radians) {
  constexpr double kNoise = 1e-4;
  const double degrees = radians * (180 / M_PI);
  if (std::abs(degrees) < kNoise) return 0;
  return static_cast<float>(degrees < 0 ? degrees + 360 : degrees);
}

// The shares need not add up to 1, as the sum is normalized; only their ratio counts.
Quaternion Mix(Quaternion a, float share_a, Quaternion b, float share_b) {
  // q and -q are one rotation; the nearer of them gives the short way round.
  share_b *= Sign(Dot(a, b));
  return Quaternion(a.x * share_a + b.x * share_b, a.y * share_a + b.y * share_b, a.z * share_a + b.z * share_b,
                    a.w * share_a + b.w * share_b)
      .Normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  const Quaternion roll = AngleAxis(z, Vector3::Forward());
  // A turn in the picture's plane needs no products.
  if (x == 0 && y == 0) return roll;
  return AngleAxis(y, Vector3::Up()) * AngleAxis(x, Vector3::Right()) * roll;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  axis = axis.Normalized();
  if (axis.LengthSquared() == 0) return {};
  // Degrees to radians and halving in one step: 90 degrees gives pi / 4, so about 0.707 for both
  // sine and cosine.
  const double half = degrees * (M_PI / 360);
  axis *= static_cast<float>(std::sin(half));
  return {axis.x, axis.y, axis.z, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  from = from.Normalized();
  Vector3 axis = Cross(from, to.Normalized());
  // Opposite directions leave the axis open: stay in the picture's plane where possible.
  if (axis == Vector3::Zero()) axis = Cross(from, Cross(Vector3::Forward(), from));
  // A `from` along z leaves the second cross product zero too, so a half turn then goes about y.
  // For equal directions the angle is 0 and the axis does not matter.
  if (axis == Vector3::Zero()) axis = Vector3::Up();
  return AngleAxis(Angle(from, to), axis);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  forward = forward.Normalized();
  const Quaternion aim = FromToRotation(Vector3::Forward(), forward);
  // Seen from the aimed frame, the wanted up direction needs only a roll about z. Rolling before
  // aiming leaves `forward` where it is.
  const Vector3 local_up = aim.Inverse() * up;
  return aim * Euler(0, 0, SignedAngle(Vector2::Up(), local_up));
}

// Dividing by the norm lets quaternions of other lengths through. x is read from an arcsine, so
// Euler(120, 0, 0) comes back as the same rotation written (60, 180, 180).
Vector3 Quaternion::EulerAngles() const {
  const double i = x, j = y, k = z, r = w;
  const double norm = i * i + j * j + k * k + r * r;
  if (norm == 0) return {};
  const double sin_pitch = 2 * (r * i - j * k) / norm;
  if (std::abs(sin_pitch) > kSameRotation) {
    // Looking straight up or down, y and z turn about one axis; y takes it all.
    return {sin_pitch > 0 ? 90.0f : 270.0f,
            ToPositiveDegrees(std::atan2(2 * (r * j - i * k), norm - 2 * (j * j + k * k))), 0};
  }
  return {ToPositiveDegrees(std::asin(sin_pitch)),
          ToPositiveDegrees(std::atan2(2 * (i * k + r * j), norm - 2 * (i * i + j * j))),
          ToPositiveDegrees(std::atan2(2 * (i * j + r * k), norm - 2 * (i * i + k * k)))};
}

Quaternion Quaternion::Normalized() const {
  const float length = std::sqrt(Dot(*this, *this));
  if (length < kVectorTolerance) return {};
  return {x / length, y / length, z / length, w / length};
}

// Abs makes q and -q equal, as they turn things alike.
bool Quaternion::operator==(const Quaternion& other) const { return Abs(Dot(*this, other)) > kSameRotation; }

// A dot rounded above 1 counts as equal, so acos never sees it.
float Angle(Quaternion a, Quaternion b) { return a == b ? 0 : 2 * std::acos(Abs(Dot(a, b))) * kRadToDeg; }

Quaternion LerpUnclamped(Quaternion from, Quaternion to, float t) { return Mix(from, 1 - t, to, t); }

Quaternion Lerp(Quaternion from, Quaternion to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }

Quaternion SlerpUnclamped(Quaternion from, Quaternion to, float t) {
  // A zero arc would make both sine shares 0, and normalizing that sum would give the identity
  // instead of the rotation.
  if (from == to) return LerpUnclamped(from, to, t);
  const float arc = std::acos(Abs(Dot(from, to)));
  // The usual division by sin(arc) is left to Mix, whose normalizing does the same.
  return Mix(from, std::sin((1 - t) * arc), to, std::sin(t * arc));
}

Quaternion Slerp(Quaternion from, Quaternion to, float t) { return SlerpUnclamped(from, to, Clamp01(t)); }

Quaternion RotateTowards(Quaternion from, Quaternion to, float max_degrees) {
  const float angle = Angle(from, to);
  // At 90 degrees apart, a step of 30 gives t = 1/3; Min stops the turn at `to`.
  return angle == 0 ? to : SlerpUnclamped(from, to, Min(1.0f, max_degrees / angle));
}

}  // namespace kivo
