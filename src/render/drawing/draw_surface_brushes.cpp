// The rasteriser of the drawing surface: stamps, the quad between two samples, drips, the pixel write.
#include <cmath>

#include "engine/base/enum_name.h"
#include "engine/math/noise.h"
#include "engine/math/random.h"
#include "engine/scene/time.h"
#include "render/drawing/draw_surface.h"
#include "world/collision/collision_area.h"

namespace kivo {

namespace {

// Turns the radians of std::atan2 into the degrees that DrawLine hands to RotatePointAroundPivot.
constexpr float kRadiansToDegrees = 57.29578f;
/// A drip ends once it has run this close to its target.
constexpr float kDripDone = 0.01f;
constexpr int kDripsMin = 1;
constexpr int kDripsMax = 3;

}  // namespace

using BrushSettings = DrawSurface::BrushSettings;

// A brush without size steps falls back to a static plain step (factor 1, alpha 1, no drips), so
// the returned reference stays valid. The surface's index is shared by brushes with different
// numbers of steps, hence the clamp: index 5 in a list of three gives the third step. A brush
// without an owner uses the first.
const BrushSettings::BrushSizeSetting& BrushSettings::GetCurrentSize() const {
  static const BrushSizeSetting kPlain;
  if (Sizes.empty()) return kPlain;
  const int index = OwnerSurface ? OwnerSurface->CurrentSizeIndex : 0;
  return Sizes[Clamp(index, 0, Sizes.Count() - 1)];
}

// Width in canvas pixels. An area with a positive width replaces Diameter, and its local size is
// converted with the owner's ResolutionScaler: 1.5 units at 50 pixels per unit give 75, and a
// SizeMod of 0.5 then gives 37, as both steps cut off the fraction. Diameter is already in pixels
// and is not scaled by the resolution.
int BrushSettings::GetWidth() const {
  const float scaler = OwnerSurface ? OwnerSurface->ResolutionScaler : 1;
  const int base = Area && Area->BoxTestRect.Size.x > 0 ? static_cast<int>(Area->GetLocalSize().x * scaler) : Diameter;
  return static_cast<int>(GetCurrentSize().SizeMod * base);
}

// Works as GetWidth does, but tests the area's height by itself, so one axis can come from the
// area and the other from Diameter.
int BrushSettings::GetHeight() const {
  const float scaler = OwnerSurface ? OwnerSurface->ResolutionScaler : 1;
  const int base = Area && Area->BoxTestRect.Size.y > 0 ? static_cast<int>(Area->GetLocalSize().y * scaler) : Diameter;
  return static_cast<int>(GetCurrentSize().SizeMod * base);
}

// The lowest write, with no bounds check: callers go through CanPaint first. pixelIndex is a byte
// offset (four per pixel), while drawnPixelIndex counts pixels; a negative drawnPixelIndex writes
// without marking the pixel as painted. alpha runs from 0 to 255, not from 0 to 1.
void DrawSurface::DrawColorOnPixel(int pixelIndex, int drawnPixelIndex, Color32 color, bool useAdditiveColors,
                                   float alpha) {
  uint8_t* pixel = texPixels->data() + pixelIndex;
  const uint8_t wanted[4] = {color.r, color.g, color.b, color.a};
  if (useAdditiveColors) {
    // Despite the flag's name this is a blend towards the colour, on the alpha channel too. With
    // alpha 127.5, t is 0.5, and a channel at 255 heading for 0 becomes 127.
    const float t = Clamp(alpha / 255, 0.0f, 1.0f);
    for (int channel = 0; channel < 4; ++channel)
      pixel[channel] = static_cast<uint8_t>(static_cast<int>(pixel[channel] + (wanted[channel] - pixel[channel]) * t));
  } else {
    // Without blending the old pixel is replaced, and the combined alpha is stored instead of
    // color.a.
    pixel[0] = color.r;
    pixel[1] = color.g;
    pixel[2] = color.b;
    pixel[3] = static_cast<uint8_t>(static_cast<int>(alpha));
  }
  // The mark makes CanPaint refuse this pixel until the marks are cleared, so overlapping stamps
  // do not blend the same paint in twice.
  if (drawnPixelIndex >= 0) drawnPixelsThisFrame[drawnPixelIndex] = true;
}

bool DrawSurface::CanPaint(int x, int y, int& index) const {
  // x needs its own test: an x of -1 would otherwise yield a valid index at the end of the row
  // below.
  if (x < 0 || x >= texWidth || y < 0 || y >= texHeight) return false;
  index = x + y * texWidth;
  // index is set only once the coordinates have passed, so callers may use it only after a true
  // result. The buffer test comes first to cover a texPixels that is shorter than the canvas.
  return 4 * static_cast<size_t>(index) < texPixels->size() && !drawnPixelsThisFrame[index];
}

// Pixels that are off the canvas or already painted are dropped silently, which lets the shape
// loops run past the edges without clipping. The brush's 0 to 1 alpha times color.a gives the 0 to
// 255 scale that DrawColorOnPixel expects.
void DrawSurface::TryDrawPixel(const BrushSettings& brush, int x, int y, Color32 color) {
  int index = 0;
  if (!CanPaint(x, y, index)) return;
  DrawColorOnPixel(4 * index, index, color, brush.UseAdditiveColors, brush.GetAlpha() * color.a);
}

// Stamps the brush once, centred on touchPos, and may start drips from it. Drips are only queued
// here; UpdateDrips paints them by calling this method again with DripBrush.
void DrawSurface::DrawBrush(BrushSettings& brush, Color32 color, Vector2 touchPos) {
  switch (brush.Type) {
    case BrushSettings::BrushTypeEnum::Square: DrawSquare(brush, color, touchPos); break;
    case BrushSettings::BrushTypeEnum::Spray: DrawSpray(brush, color, touchPos); break;
    case BrushSettings::BrushTypeEnum::Default: DrawCircle(brush, color, touchPos); break;
    default: Log::Error("{} is not yet properly set up!", EnumName(brush.Type));
  }
  if (brush.GetCurrentSize().CanDrip && Random::Value() < DripChance) {
    const int count = Random::Range(kDripsMin, kDripsMax);
    for (int n = 0; n < count; ++n) {
      const float a = Random::Value();
      const float b = Random::Value();
      const int half = brush.GetWidth() / 2;
      // Spreads the drips over the stamp's width, held in by the drip's own width: a stamp of 64
      // and a drip of 8 give offsets from -24 to 24.
      const int x = static_cast<int>((2 * a - 1) * (half - DripBrush.GetWidth())) + static_cast<int>(touchPos.x);
      const int yStart = static_cast<int>(touchPos.y);
      // Rows count from the bottom, so a lower y is further down. With a DripLength of 20 and b at
      // 0.5, the drip ends 10 pixels below its start.
      const int yTarget = yStart - static_cast<int>(b * DripLength);
      drips.push_back({Vector2(static_cast<float>(x), static_cast<float>(yStart)), yStart, yTarget, DripSpeed,
                       Time::Now(), PaintColor});
    }
  }
  // Raised even if no pixel was accepted, as the shape methods do not report what they painted.
  textureNeedsUpdate = true;
}

// Fills the disc column by column, using the width alone. Pythagoras gives each column's half
// height: with r = 5 and i = 3, h is 4, so rows cy - 4 to cy + 3 are painted. Keeping i from -r to
// r - 1 keeps the root's argument from going negative. A width below 2 gives r = 0 and paints
// nothing.
void DrawSurface::DrawCircle(BrushSettings& brush, Color32 color, Vector2 touchPos) {
  const int r = static_cast<int>(brush.GetWidth() * 0.5f);
  const int cx = static_cast<int>(touchPos.x);
  const int cy = static_cast<int>(touchPos.y);
  for (int i = -r; i < r; ++i) {
    const int h = static_cast<int>(std::sqrt(static_cast<float>(r * r - i * i)));
    for (int y = cy - h; y < cy + h; ++y) TryDrawPixel(brush, cx + i, y, color);
  }
}

// The corner is rounded once and the loops then count whole pixels, so the stamp keeps its size
// wherever the touch falls. At x = 100 with a width of 64 it covers columns 68 to 131.
void DrawSurface::DrawSquare(BrushSettings& brush, Color32 color, Vector2 touchPos) {
  const int w = brush.GetWidth();
  const int h = brush.GetHeight();
  const int left = static_cast<int>(touchPos.x - w * 0.5f);
  const int bottom = static_cast<int>(touchPos.y - h * 0.5f);
  for (int y = bottom; y < bottom + h; ++y) {
    for (int x = left; x < left + w; ++x) TryDrawPixel(brush, x, y, color);
  }
}

// Paints a disc whose pixels are thinned out by noise, more strongly towards the rim.
void DrawSurface::DrawSpray(BrushSettings& brush, Color32 color, Vector2 touchPos) {
  const int w = brush.GetWidth();
  const int h = brush.GetHeight();
  if (w * h < 1) return;
  const float radius = static_cast<float>(static_cast<int>(w * 0.5f));
  const float thickness = brush.GetCurrentSize().SprayThickness;
  const int left = static_cast<int>(touchPos.x - w * 0.5f);
  // The width's half on both axes, as the spray is round.
  const int bottom = static_cast<int>(touchPos.y - w * 0.5f);
  for (int y = bottom; y < bottom + h; ++y) {
    for (int x = left; x < left + w; ++x) {
      const float distance = Distance(touchPos, Vector2(static_cast<float>(x), static_cast<float>(y)));
      if (distance > radius) continue;
      // Sampled at canvas coordinates, so overlapping stamps share one grain pattern as long as
      // perlinRandomizer stays the same.
      const float noise =
          PerlinNoise((perlinRandomizer + x) * PerlinMagnitude, (perlinRandomizer + y) * PerlinMagnitude);
      // The limit falls from 1 + thickness at the centre to thickness at the rim. With thickness
      // 0, a pixel halfway out is painted only where the noise is at most 0.5; larger values make
      // the spray denser.
      if (noise > 1 - distance / radius + thickness) continue;
      TryDrawPixel(brush, x, y, color);
    }
  }
}

// Joins two touch samples: builds a quad as thick as the brush between them, stamps the brush at
// the end and fills the quad. The start gets no stamp of its own here.
void DrawSurface::DrawLine(BrushSettings& brush, Color32 color, Vector2 startCenter, Vector2 endCenter) {
  const float w = static_cast<float>(brush.GetWidth());
  const float h = static_cast<float>(brush.GetHeight());
  const float sx = Sign(startCenter.x - endCenter.x);
  const float sy = Sign(startCenter.y - endCenter.y);
  const float hs = h * 0.5f * sy;
  const float hw = w * 0.5f * sx;
  Vector2 c1, c2, c3, c4;
  switch (brush.Type) {
    case BrushSettings::BrushTypeEnum::Default:
    case BrushSettings::BrushTypeEnum::Spray: {
      // The corners are set half a brush height above and below each centre, then turned by the
      // stroke's angle, which puts them square to the stroke. For a stroke straight up with height
      // 8, they land 4 pixels to either side of it.
      const float angle = std::atan2(endCenter.y - startCenter.y, endCenter.x - startCenter.x) * kRadiansToDegrees;
      c1 = RotatePointAroundPivot(startCenter + Vector2(0, hs), startCenter, angle);
      c2 = RotatePointAroundPivot(endCenter + Vector2(0, hs), endCenter, angle);
      c3 = RotatePointAroundPivot(endCenter + Vector2(0, -hs), endCenter, angle);
      c4 = RotatePointAroundPivot(startCenter + Vector2(0, -hs), startCenter, angle);
      break;
    }
    case BrushSettings::BrushTypeEnum::Square:
      // A square brush does not turn with the stroke. The signs pick the diagonal of the square
      // that lies across the direction of travel: going up and right, that is the bottom right and
      // top left corners, so the quad covers what the square sweeps over.
      c1 = {startCenter.x - hw, startCenter.y + hs};
      c2 = {startCenter.x + hw, startCenter.y - hs};
      c3 = {endCenter.x + hw, endCenter.y - hs};
      c4 = {endCenter.x - hw, endCenter.y + hs};
      break;
    default:
      Log::Error("{} hasn't been properly implemented yet!", EnumName(brush.Type));
      Log::Error("{} hasn't been properly implemented yet!", EnumName(brush.Type));
  }
  // The stamp marks its pixels as painted, so the quad that follows skips them and a blending
  // brush does not darken the overlap.
  DrawBrush(brush, color, endCenter);
  // The quad takes the blend and alpha of the brush that draws it: an eraser leaves no streaks.
  DrawRotatedRomb(brush, color, startCenter, c1, c2, c3, c4);
  textureNeedsUpdate = true;
}

// Walks the quad's bounding box and fills the pixels that IsPixelInsideRect accepts. The corners
// must go round the outline in order, since neighbours are taken as edges.
void DrawSurface::DrawRotatedRomb(const BrushSettings& brush, Color32 color, Vector2 /*center*/, Vector2 corner1,
                                  Vector2 corner2, Vector2 corner3, Vector2 corner4) {
  const float minX = std::min({corner1.x, corner2.x, corner3.x, corner4.x});
  const float maxX = std::max({corner1.x, corner2.x, corner3.x, corner4.x});
  const float minY = std::min({corner1.y, corner2.y, corner3.y, corner4.y});
  const float maxY = std::max({corner1.y, corner2.y, corner3.y, corner4.y});
  const int left = static_cast<int>(minX);
  const int bottom = static_cast<int>(minY);
  const int columns = static_cast<int>(maxX) - left;
  const int rows = static_cast<int>(maxY) - bottom;
  if (columns * rows < 1) return;
  // The engine has no lasting debug lines; debug mode keeps its pixel log below.
  const float alpha = brush.GetAlpha() * color.a;
  for (int y = bottom; y < bottom + rows; ++y) {
    for (int x = left; x < left + columns; ++x) {
      int index = 0;
      // CanPaint goes first: it supplies index, and it spares the edge test for pixels that would
      // be refused anyway.
      if (!CanPaint(x, y, index) || !IsPixelInsideRect(x, y, corner1, corner2, corner3, corner4)) continue;
      DrawColorOnPixel(4 * index, index, color, brush.UseAdditiveColors, alpha);
    }
  }
}

// Looks for two edges that span the pixel's column and checks that the row lies between their
// heights. For the diamond (0,4), (4,0), (8,4), (4,8) and column 2, the first and last edges give
// 2 and 6, so rows 2 to 6 are inside.
bool DrawSurface::IsPixelInsideRect(int pixelX, int pixelY, Vector2 corner1, Vector2 corner2, Vector2 corner3,
                                    Vector2 corner4) const {
  const Vector2 edges[4][2] = {{corner1, corner2}, {corner2, corner3}, {corner3, corner4}, {corner4, corner1}};
  int found = 0;
  int heights[2] = {0, 0};
  for (const auto& edge : edges) {
    int y = 0;
    // Stops at two hits, which is all that heights can hold.
    if (found < 2 && TryGetEdgeYUsingMyX(pixelX, edge[0], edge[1], y)) heights[found++] = y;
  }
  const bool inside = found == 2 && IsValueBetweenValues(static_cast<float>(pixelY), static_cast<float>(heights[0]),
                                                         static_cast<float>(heights[1]));
  // Logs the one watched pixel only; DrawRotatedRomb gets here just for pixels that can still be
  // painted.
  if (DebugMode && static_cast<int>(debugPixel.x) == pixelX && static_cast<int>(debugPixel.y) == pixelY) {
    Log::Info("<color=cyan>Pixel ({}, {})</color>", pixelX, pixelY);
    for (int i = 0; i < 4; ++i)
      Log::Info("<color=cyan>Edge {}: ({}, {}) -> ({}, {})</color>", i + 1, edges[i][0].x, edges[i][0].y, edges[i][1].x,
                edges[i][1].y);
    if (found == 2)
      Log::Info("<color=cyan>Is pixelY ({}) between y1 ({}) and y2 ({})?: {}</color>", pixelY, heights[0], heights[1],
                inside ? "True" : "False");
    else
      Log::Info("<color=cyan>Failed to find two edges crossing pixelX.</color>");
  }
  return inside;
}

bool DrawSurface::TryGetEdgeYUsingMyX(int x, Vector2 p1, Vector2 p2, int& y) {
  const float column = static_cast<float>(x);
  // A vertical edge has no one height; its neighbours bound the column.
  if (p1.x == p2.x) return false;
  // Accepts edges running in either direction, ends included. On false, y is left untouched.
  if (!((p1.x <= column && column <= p2.x) || (p1.x >= column && column >= p2.x))) return false;
  y = GetYAtXBetweenTwoPositions(column, p1, p2);
  return true;
}

// Needs two different x values, which TryGetEdgeYUsingMyX ensures before it divides here. From
// (0,4) to (4,0), x = 1 gives t = 0.25 and a height of 3.
int DrawSurface::GetYAtXBetweenTwoPositions(float x, Vector2 pos1, Vector2 pos2) {
  const float t = Clamp((x - pos1.x) / (pos2.x - pos1.x), 0.0f, 1.0f);
  return static_cast<int>(Lerp(pos1.y, pos2.y, t));
}

// Takes the bounds in either order, as the edges are not found from low to high.
bool DrawSurface::IsValueBetweenValues(float val, float compValue1, float compValue2) {
  return (val >= compValue1 && val <= compValue2) || (val >= compValue2 && val <= compValue1);
}

Vector2 DrawSurface::RotatePointAroundPivot(Vector2 point, Vector2 pivot, float angles) {
  return pivot + Rotated(point - pivot, angles);
}

// Moves each drip on, stamps it and queues it again until it is done.
void DrawSurface::UpdateDrips() {
  // The count is fixed up front because the loop appends to the same queue: drips put back, and
  // any that DrawBrush starts, wait for the next call.
  const size_t count = drips.size();
  for (size_t n = 0; n < count; ++n) {
    DripClass drip = drips.front();
    drips.pop_front();
    // Progress comes from the start time rather than from step to step, so it does not depend on
    // how often this runs. From 100 to 80, t = 0.5 puts the drip at 90.
    const float t = Clamp((Time::Now() - drip.TimeStarted) * drip.Speed, 0.0f, 1.0f);
    drip.Pixel.y = static_cast<float>(
        static_cast<int>(Lerp(static_cast<float>(drip.YStart), static_cast<float>(drip.YTarget), t)));
    DrawBrush(DripBrush, drip.Color, drip.Pixel);
    // Tested after the stamp, so the last position is painted before the drip is dropped.
    if (1 - t > kDripDone) drips.push_back(drip);
  }
}

// Inside means on the side facing away from the normal, or on the edge. It overwrites the member
// pixelDir, so it is not a pure test.
bool DrawSurface::IsPixelInsideEdge(int x, int y, Vector2 corner, Vector2 cornerNormal) {
  pixelDir = {x - corner.x, y - corner.y};
  return Dot(cornerNormal, pixelDir.Normalized()) <= 0;
}

// A quarter turn to the left, scaled to length 1: (3, 4) gives (-0.8, 0.6). The direction must not
// be zero, as its length is the divisor.
Vector2 DrawSurface::GetNormal(Vector2 dirToNextVertex) {
  return Vector2(-dirToNextVertex.y, dirToNextVertex.x) / dirToNextVertex.Length();
}

}  // namespace kivo
