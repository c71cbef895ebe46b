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
constexpr double kMostRepeats = 4;

/// Where along one side of a quad, as shares from its start, its texture may show any opacity: the quad shows the
/// texture from `from` to `to` in its coordinates, and of its `count` texels those from `first` to before `end` hold
/// opacity. Adds a stretch for each time that they show, or from 0 to 1 when that is not known; false when there would
/// be more than `most`.
bool ShowsOpacity(float from, float to, int first, int end, int count, TextureWrap wrap,
                  std::vector<std::pair<float, float>>& stretches, size_t most) {
  stretches.clear();
  const double low = std::min(from, to) * static_cast<double>(count);
  const double high = std::max(from, to) * static_cast<double>(count);
  if ((first == 0 && end == count) || wrap == TextureWrap::Mirror || !(high > low) || !std::isfinite(low) ||
      !std::isfinite(high) || high - low > kMostRepeats * count) {
    stretches.emplace_back(0.0f, 1.0f);
    return true;
  }
  const auto share = [&](double texel) { return static_cast<float>((texel / count - from) / (to - from)); };
  // In texels. A filtered sample also takes the texels beside it: half a texel, and half as much again for rounding.
  const auto reach = [&](double band_low, double band_high) {
    if (band_high < low || band_low > high) return;
    const float a = share(std::max(band_low, low)), b = share(std::min(band_high, high));
    stretches.emplace_back(std::max(std::min(a, b), 0.0f), std::min(std::max(a, b), 1.0f));
  };
  if (wrap == TextureWrap::Clamp) {
    // Beside the picture, the edge's texels are shown.
    reach(first == 0 ? -INFINITY : first - 1.0, end == count ? INFINITY : end + 1.0);
  } else {
    for (double repeat = std::floor(low / count) - 1; repeat * count <= high + count; ++repeat) {
      reach(first - 1.0 + repeat * count, end + 1.0 + repeat * count);
    }
  }
  return stretches.size() <= most;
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
  call.Paints = PaintedParts(call);
  list.Add(call);
}

const std::vector<Bounds>* SpriteRenderer::PaintedParts(const DrawCall& call) {
  // A band of mist or of clouds that scrolls through its picture is mostly clear.
  const Texture& texture = *Sprite->GetTexture();
  Vector4 scale_and_offset;
  if (texture.Wrap != TextureWrap::Repeat || texture.Mipmaps ||
      !gl::Painter::OpaqueOnlyWithTexture(call, scale_and_offset))
    return nullptr;
  const std::vector<PixelBox>& opaque = texture.OpaqueParts();
  const Rect uv = Sprite->UvRect();
  const float from_u = uv.x * scale_and_offset.x + scale_and_offset.z;
  const float to_u = (uv.x + uv.width) * scale_and_offset.x + scale_and_offset.z;
  const float from_v = uv.y * scale_and_offset.y + scale_and_offset.w;
  const float to_v = (uv.y + uv.height) * scale_and_offset.y + scale_and_offset.w;
  // The quad runs from the bounds' lower corner, where its texture coordinates start, to their upper one.
  const Bounds& quad = Sprite->GetBounds();
  const Vector3 low = quad.Min(), size = quad.size;
  painted_.clear();
  static std::vector<std::pair<float, float>> across, up;
  for (const PixelBox& part : opaque) {
    if (!ShowsOpacity(from_u, to_u, part.left, part.right, texture.Width(), texture.Wrap, across,
                      DrawCall::kMostPaintedParts) ||
        !ShowsOpacity(from_v, to_v, part.bottom, part.top, texture.Height(), texture.Wrap, up,
                      DrawCall::kMostPaintedParts))
      return nullptr;
    for (const auto& [left, right] : across) {
      for (const auto& [bottom, top] : up) {
        if (painted_.size() == DrawCall::kMostPaintedParts) return nullptr;
        const Vector3 from(low.x + left * size.x, low.y + bottom * size.y, low.z);
        const Vector3 to(low.x + right * size.x, low.y + top * size.y, low.z + size.z);
        painted_.emplace_back((from + to) / 2, to - from);
      }
    }
  }
  if (painted_.size() == 1 && painted_[0].size.x >= size.x && painted_[0].size.y >= size.y) return nullptr;
  return &painted_;
}

}  // namespace kivo
