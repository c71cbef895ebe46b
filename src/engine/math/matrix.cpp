/*
 * Builds, inverts and multiplies 4x4 matrices stored column after column. TRS is the base that
 * Ortho and the header's Translate, Rotate and Scale go through. Inverse and TRS leave the bottom
 * row at 0, 0, 0, 1.
 */
#include "engine/math/matrix.h"

namespace kivo {

// The columns are the turned x, y and z axes, each times its scale. The formula needs a quaternion
// of unit length.
Matrix4 Matrix4::TRS(Vector3 translation, Quaternion rotation, Vector3 scale) {
  const auto [x, y, z, w] = rotation;
  const Vector3 a = Vector3(1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)) * scale.x;
  const Vector3 b = Vector3(2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)) * scale.y;
  const Vector3 c = Vector3(2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)) * scale.z;
  const Vector3 t = translation;
  return {{a.x, a.y, a.z, 0, b.x, b.y, b.z, 0, c.x, c.y, c.z, 0, t.x, t.y, t.z, 1}};
}

// With left 0 and right 800, x is scaled by 2 / 800 and moved by -1, so 0 maps to -1 and 800 to 1.
Matrix4 Matrix4::Ortho(float left, float right, float bottom, float top, float near, float far) {
  const Vector3 size(right - left, top - bottom, far - near);
  return TRS({-(right + left) / size.x, -(top + bottom) / size.y, -(far + near) / size.z}, {},
             {2 / size.x, 2 / size.y, -2 / size.z});
}

Matrix4 Matrix4::Inverse() const {
  const Vector3 axes[] = {Column(0), Column(1), Column(2)};
  const float volume = Dot(axes[0], Cross(axes[1], axes[2]));
  Matrix4 inverse;
  for (int row = 0; row < 3; ++row) {
    Vector3 dual;
    // Each row of the inverse is perpendicular to the other two axes, which also undoes shear.
    if (std::isnormal(volume)) {
      dual = Cross(axes[(row + 1) % 3], axes[(row + 2) % 3]) / volume;
    } else if (std::isnormal(axes[row].LengthSquared())) {
      // With no usable volume each axis is inverted alone, which is exact for perpendicular axes
      // such as TRS makes. A zero axis keeps its zero row.
      dual = axes[row] / axes[row].LengthSquared();
    }
    inverse(row, 0) = dual.x;
    inverse(row, 1) = dual.y;
    inverse(row, 2) = dual.z;
    // Undoes the translation after the axes: moving by 6 at scale 2 gives -3.
    inverse(row, 3) = -Dot(dual, Translation());
  }
  return inverse;
}

Matrix4 Matrix4::operator*(const Matrix4& other) const {
  Matrix4 product;
  for (int column = 0; column < 16; column += 4) {
    const float* v = other.m + column;
    for (int row = 0; row < 4; ++row) {
      product.m[column + row] = m[row] * v[0] + m[row + 4] * v[1] + m[row + 8] * v[2] + m[row + 12] * v[3];
    }
  }
  return product;
}

Vector4 Matrix4::operator*(Vector4 v) const {
  return Vector4(MultiplyVector(v.XYZ()) + Translation() * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w);
}

}  // namespace kivo
