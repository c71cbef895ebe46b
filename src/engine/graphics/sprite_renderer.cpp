#include "engine/graphics/sprite_renderer.h"

#include <cmath>

#include "engine/data/register.h"
#include "engine/graphics/gl/painter.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"

namespace kivo {
namespace {

/// Repeats of a texture across a quad beyond which its opacity is not looked for.
constexpr float kMostRepeats = 64;

/// Where along one side of a quad, as a share from its start, its texture may show any opacity: the quad shows the
/// texture from `from` to `to` in its coordinates, and of its `count` texels those from `first` to before `end` hold
/// opacity. From 0 to 1 when that is not known; empty when it shows none.
std::pair<float, float> ShowsOpacity(float from, float to, int first, int end, int count, TextureWrap wrap) {
  constexpr std::pair<float, float> kAll{0.0f, 1.0f};
  if (first >= end) return {1.0f, 0.0f};
  if ((first == 0 && end == count) || wrap == TextureWrap::Mirror || !(from != to)) return kAll;
  // In texels. A filtered sample also takes the texels beside it: half a texel, and half as much again for rounding.
  const double low = std::min(from, to) * static_cast<double>(count);
  const double high = std::max(from, to) * static_cast<double>(count);
  if (!std::isfinite(low) || !std::isfinite(high) || high - low > kMostRepeats * count) return kAll;
  double reach_low = INFINITY, reach_high = -INFINITY;
  const auto reach = [&](double band_low, double band_high) {
    if (band_high < low || band_low > high) return;
    reach_low = std::min(reach_low, std::max(band_low, low));
    reach_high = std::max(reach_high, std::min(band_high, high));
  };
  if (wrap == TextureWrap::Clamp) {
    // Beside the picture, the edge's texels are shown.
    reach(first == 0 ? -INFINITY : first - 1.0, end == count ? INFINITY : end + 1.0);
  } else {
    for (double repeat = std::floor(low / count) - 1; repeat * count <= high + count; ++repeat) {
      reach(first - 1.0 + repeat * count, end + 1.0 + repeat * count);
    }
  }
  if (reach_low > reach_high) return {1.0f, 0.0f};
  const auto share = [&](double texel) { return static_cast<float>((texel / count - from) / (to - from)); };
  const float a = share(reach_low), b = share(reach_high);
  return {std::max(std::min(a, b), 0.0f), std::min(std::max(a, b), 1.0f)};
}

}  // namespace

REGISTER_COMPONENT(SpriteRenderer, Renderer, Sprite, Color, FlipX, FlipY);

Bounds SpriteRenderer::LocalBounds() const {
  if (!Sprite) return {};
  return {Multiply(Sprite->GetBounds().center, Flip()), Sprite->GetBounds().size};
}

void SpriteRenderer::Submit(DrawList& list) {
  if (!Sprite || !Sprite->GetTexture()) return;
  DrawCall call = MakeCall(*Sprite->GetMesh());
  if (FlipX || FlipY) call.ToWorld *= Matrix4::Scale(Flip());
  call.Picture = Sprite->GetTexture().Get();
  call.Tint = Color;
  call.Paints = PaintedPart(call);
  list.Add(call);
}

std::optional<Bounds> SpriteRenderer::PaintedPart(const DrawCall& call) const {
  // A band of mist or of clouds that scrolls through its picture is mostly clear.
  const Texture& texture = *Sprite->GetTexture();
  Vector4 scale_and_offset;
  if (texture.Mipmaps || !gl::Painter::OpaqueOnlyWithTexture(call, scale_and_offset)) return std::nullopt;
  const PixelBox opaque = texture.OpaqueTexels();
  const Rect uv = Sprite->UvRect();
  const auto [left, right] = ShowsOpacity(uv.x * scale_and_offset.x + scale_and_offset.z,
                                          (uv.x + uv.width) * scale_and_offset.x + scale_and_offset.z, opaque.left,
                                          opaque.right, texture.Width(), texture.Wrap);
  const auto [bottom, top] = ShowsOpacity(uv.y * scale_and_offset.y + scale_and_offset.w,
                                          (uv.y + uv.height) * scale_and_offset.y + scale_and_offset.w, opaque.bottom,
                                          opaque.top, texture.Height(), texture.Wrap);
  if (left == 0 && right == 1 && bottom == 0 && top == 1) return std::nullopt;
  // The quad runs from the bounds' lower corner, where its texture coordinates start, to their upper one.
  const Bounds& quad = Sprite->GetBounds();
  const Vector3 low = quad.Min(), size = quad.size;
  if (!(left <= right && bottom <= top)) return Bounds(quad.center, Vector3(0, 0, size.z));
  const Vector3 from(low.x + left * size.x, low.y + bottom * size.y, low.z);
  const Vector3 to(low.x + right * size.x, low.y + top * size.y, low.z + size.z);
  return Bounds((from + to) / 2, to - from);
}

}  // namespace kivo
