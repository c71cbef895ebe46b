/*
 * Lets touches paint on a canvas whose pixels are kept in memory as four bytes each and copied to
 * a texture. InitializeEverything builds the quad, the texture and the pixels, in that order,
 * taking pixels from a record if one was loaded before. A touch is turned from screen to world to
 * pixel coordinates and drawn as a brush mark or a line from the last position. Drawing changes
 * only the bytes; ManagedUpdate uploads them at intervals of Latency. Saving and loading exchange
 * the same pixel list.
 */
#include "render/drawing/draw_surface.h"

#include <algorithm>

#include "core/items/item.h"
#include "core/update/behaviour_updater.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/time.h"
#include "render/drawing/draw_surface_printout.h"
#include "scenes/records/kept_fields.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_input_parser.h"
#include "world/touch/v_touch.h"

namespace kivo {

REGISTER_STRUCT(DrawSurface::BrushSettings::BrushSizeSetting, SizeMod, Alpha, CanDrip, SprayThickness);
REGISTER_STRUCT(DrawSurface::BrushSettings, Type, ConstantDraw, ConnectDrawnBrushes, Diameter, Area, UseAdditiveColors,
                DrawSoundStart, DrawSoundMoving, DrawSoundEnd, Sizes);
REGISTER_COMPONENT(DrawSurface, ComponentContainer, Brushes, CurrentBrushIndex, CurrentSizeIndex, PerlinMagnitude,
                   CanvasColor, PaintColor, Latency, ResolutionScaler, StartTexture, TextureSizeArea, TargetTexture,
                   FrameSpawner, DripBrush, DripChance, DripLength, DripSpeed, DrawRandomStuffOnStart, RandomStuffSeed,
                   BrushIndexForRandomStuff, ColorForRandomStuff, DebugMode, DebugShouldPaintOnStart, CurrentTexture);
REGISTER_RECORD(DrawSurface, DrawSurface::SerializableDrawSurface, 5);

namespace {

constexpr Color32 kDebugMagenta{255, 0, 255, 255};
constexpr int kRandomStuffPointsMin = 6;
constexpr int kRandomStuffPointsMax = 8;
/// World units a doodle's step may go in each direction.
constexpr float kRandomStuffStep = 2;

VTouch MakeTouch(TouchPhase phase, Vector2 delta) {
  VTouch touch;
  touch.TouchIndex = 0;
  touch.Phase = phase;
  touch.DeltaPosition = delta;
  return touch;
}

// TouchPaint is overloaded, and the type written out here picks the version that fits the touch
// events.
constexpr void (DrawSurface::*kTouchPaint)(const VTouch&, bool) = &DrawSurface::TouchPaint;

}  // namespace

void DrawSurface::Awake() {
  ComponentContainer::Awake();
  touchParser = GetComponent<TouchInputParser>();
  renderer = GetComponent<MeshRenderer>();
}

void DrawSurface::OnEnable() {
  ComponentContainer::OnEnable();
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
  if (touchParser) {
    // The four events share one handler, which tells them apart by the phase in the touch.
    Subscribed.To(touchParser->OnPick, this, kTouchPaint);
    Subscribed.To(touchParser->OnHold, this, kTouchPaint);
    Subscribed.To(touchParser->OnMove, this, kTouchPaint);
    Subscribed.To(touchParser->OnRelease, this, kTouchPaint);
  }
  if (FrameSpawner) Subscribed.To(FrameSpawner->SpawnerComponent.OnSpawnedItem, this, &DrawSurface::OnSpawnedFrame);
}

void DrawSurface::Start() { InitializeEverything(); }

void DrawSurface::InitializeEverything() {
  Subscribed.JoinForLife(AllDrawSurfaces, this);
  DripBrush.OwnerSurface = this;
  for (BrushSettings& brush : Brushes) brush.OwnerSurface = this;
  // One position for each touch index, so that strokes of several fingers keep their own ends.
  touchedPixelPos.assign(MaxTouches, Vector2::Zero());
  touchedPixelPosOld.assign(MaxTouches, Vector2::Zero());
  CreateQuad();
  // The size must be known before the texture, the flags and the check of loaded pixels below,
  // which all depend on it.
  texWidth = GetWidthInPixels();
  texHeight = GetHeightInPixels();

  textureID = Shader::PropertyToId(TargetTexture);
  const Ref<Material> material = renderer ? renderer->OwnMaterial() : nullptr;
  if (material && !material->HasProperty(ShaderProperty(TargetTexture)))
    Log::Error("Fatal error: Current shader doesn't have a property: '{}'", TargetTexture);
  // A texture of the right size is kept. A new one is at least 1 by 1, even if the canvas has no
  // pixels because there is no TextureSizeArea.
  if (!CurrentTexture || CurrentTexture->Width() != texWidth || CurrentTexture->Height() != texHeight)
    CurrentTexture = MakeAsset<Texture>(std::max(texWidth, 1), std::max(texHeight, 1));
  if (material) material->SetTexture(ShaderProperty(TargetTexture), CurrentTexture);

  drawnPixelsThisFrame.assign(static_cast<size_t>(texWidth) * texHeight, false);
  // A record loaded before the start could not be measured then, so its pixels are checked here;
  // those that do not fit are dropped and a fresh canvas takes their place.
  if (!AcceptsPixels(texPixels)) texPixels = nullptr;
  // The start drawings go through TouchPaint, which needs the sizes and touch positions set up
  // above.
  if (!texPixels) StartCanvas();
  started_ = true;
  Upload();
}

bool DrawSurface::AcceptsPixels(const Pixels& pixels) const {
  // No pixels is an ordinary case and is not logged, unlike a wrong size.
  if (!pixels) return false;
  // Four bytes to a pixel: a canvas of 200 by 100 takes 80000. Widened before multiplying, so that
  // a large canvas does not overflow an int.
  const size_t expected = static_cast<size_t>(texWidth) * texHeight * 4;
  if (pixels->size() == expected) return true;
  Log::Error("{}: the stored drawing has {} bytes where the canvas takes {}; it starts afresh", Name(), pixels->size(),
             expected);
  return false;
}

void DrawSurface::StartCanvas() {
  texPixels = std::make_shared<List<uint8_t>>(static_cast<size_t>(texWidth) * texHeight * 4);
  // The order builds up layers: plain colour, then the start picture, then the doodle, then the
  // debug strokes, each over the one before.
  ClearImage();
  if (StartTexture) ApplyStartTexture();
  if (DrawRandomStuffOnStart) DrawRandomStuff();
  if (DebugMode && DebugShouldPaintOnStart) DebugPaintOnStart();
}

void DrawSurface::Upload() {
  // A canvas without pixels is skipped, since its texture still has one.
  if (CurrentTexture && texPixels && !texPixels->empty()) CurrentTexture->SetRawBytes(*texPixels);
}

void DrawSurface::CreateQuad() {
  if (GetComponent<PolygonCollider>())
    Log::Error("{} already has a mesh collider attached; the drawing surface adds its own", Name());
  // The quad goes into the object's own mesh, which is emptied first.
  const Ref<MeshFilter> filter = GetObject()->GetOrAddComponent<MeshFilter>();
  const Ref<Mesh> mesh = filter->OwnMesh();
  mesh->Clear();
  const Rectangle box = TextureSizeArea ? TextureSizeArea->BoxTestRect : Rectangle{};
  const Vector2 bottomLeft = box.BlPos;
  const Vector2 size = box.Size;
  mesh->SetVertices({{bottomLeft.x, bottomLeft.y, 0},
                     {bottomLeft.x, bottomLeft.y + size.y, 0},
                     {bottomLeft.x + size.x, bottomLeft.y + size.y, 0},
                     {bottomLeft.x + size.x, bottomLeft.y, 0}});
  // v is 0 at the bottom edge, where TouchPaint also begins to count pixel rows.
  mesh->SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  // The touches find the canvas through its own collider, shaped like the quad.
  const Ref<PolygonCollider> collider = GetObject()->AddComponent<PolygonCollider>();
  collider->Points = {bottomLeft, bottomLeft + Vector2(0, size.y), bottomLeft + size, bottomLeft + Vector2(size.x, 0)};
}

int DrawSurface::GetWidthInPixels() const {
  // The fraction is cut off: a world width of 2.57 at a scaler of 50 gives 128 pixels.
  return TextureSizeArea ? static_cast<int>(TextureSizeArea->GetWorldWidth() * ResolutionScaler) : 0;
}

int DrawSurface::GetHeightInPixels() const {
  return TextureSizeArea ? static_cast<int>(TextureSizeArea->GetWorldHeight() * ResolutionScaler) : 0;
}

void DrawSurface::ManagedUpdate() {
  ComponentContainer::ManagedUpdate();
  // Reset in every update, also in those that return below before the interval has passed.
  CurrentEraserCount = 0;
  // Measured from the last opening, so that the canvas uploads at most once per Latency at any frame rate.
  if (Time::Now() - timeLastUpdated <= Latency) return;
  timeLastUpdated = Time::Now();
  // One value is drawn for the whole interval until the next opening.
  perlinRandomizer = static_cast<float>(Random::Range(0, 1000));
  UpdateDrips();
  UpdateTexture();
}

void DrawSurface::UpdateTexture() {
  // Many strokes within an interval cost one upload, and an untouched canvas costs none.
  if (textureNeedsUpdate) {
    textureNeedsUpdate = false;
    Upload();
  }
  // The flags are cleared even when nothing was uploaded, so each interval starts with none set.
  ClearDrawnPixelsArray();
}

void DrawSurface::ClearDrawnPixelsArray() {
  std::fill(drawnPixelsThisFrame.begin(), drawnPixelsThisFrame.end(), false);
}

void DrawSurface::ClearImage() {
  List<uint8_t>& pixels = *texPixels;
  // The bound of i + 3 keeps the four writes inside the list.
  for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
    pixels[i] = CanvasColor.r;
    pixels[i + 1] = CanvasColor.g;
    pixels[i + 2] = CanvasColor.b;
    pixels[i + 3] = CanvasColor.a;
  }
  textureNeedsUpdate = true;
}

void DrawSurface::ApplyStartTexture() {
  const Image& source = StartTexture->GetImage();
  List<uint8_t>& pixels = *texPixels;
  for (int y = 0; y < texHeight; ++y) {
    for (int x = 0; x < texWidth; ++x) {
      // Picks the nearest source pixel by proportion: for a source 100 wide on a canvas 200 wide,
      // x 150 reads column 75. The 64-bit product cannot overflow for int sizes, and the result
      // stays below the source width because x is below texWidth.
      const int sx = static_cast<int>(static_cast<int64_t>(source.Width) * x / texWidth);
      const int sy = static_cast<int>(static_cast<int64_t>(source.Height) * y / texHeight);
      const Color32 color = source.Pixels[sx + sy * source.Width];
      // Fully transparent pixels let the canvas colour stand. Others replace it together with
      // their alpha; nothing is blended.
      if (color.a == 0) continue;
      const size_t i = 4 * (static_cast<size_t>(x) + static_cast<size_t>(y) * texWidth);
      pixels[i] = color.r;
      pixels[i + 1] = color.g;
      pixels[i + 2] = color.b;
      pixels[i + 3] = color.a;
    }
  }
  textureNeedsUpdate = true;
}

void DrawSurface::DrawRandomStuff() {
  // The doodle is the same for its seed; the game's own chance goes on afterwards where it was. Reseeded with the
  // whole seconds of the clock, as it once was, every place after would repeat its chance with the clock, and differ
  // with how long the way here took to load.
  const OwnChance chance(static_cast<uint64_t>(static_cast<int64_t>(RandomStuffSeed)));
  const Vector2 half = TextureSizeArea->GetWorldSize() * 0.5f;
  const Vector2 center = Position();
  Vector2 from = center + Vector2(half.x * (2 * Random::Value() - 1), half.y * (2 * Random::Value() - 1));
  const Vector2 low = center - half;
  const Vector2 high = center + half;
  const int points = Random::Range(kRandomStuffPointsMin, kRandomStuffPointsMax);
  for (int k = 0; k < points; ++k) {
    // Drawn in two statements because C++ does not fix the order in which arguments are evaluated,
    // and the seed must give the same x and y everywhere.
    const float c = Random::Value();
    const float d = Random::Value();
    // Each step is limited to the canvas: from 4.5 with a step of 1 and an edge at 5, the point
    // lands on 5.
    const Vector2 to(Clamp(from.x + kRandomStuffStep * (2 * c - 1), low.x, high.x),
                     Clamp(from.y + kRandomStuffStep * (2 * d - 1), low.y, high.y));
    // The first point begins a stroke, so no line is drawn to it from an older position; the later
    // ones can connect.
    const VTouch touch = MakeTouch(k == 0 ? TouchPhase::Began : TouchPhase::Moved, to - from);
    TouchPaint(Brushes[BrushIndexForRandomStuff], to, ColorForRandomStuff, touch, nullptr, false, false, false);
    from = to;
  }
}

void DrawSurface::DebugPaintOnStart() {
  const Vector2 center = Position();
  const Vector2 points[] = {center + Vector2(-1, 1), center, center + Vector2(3, 0)};
  for (int k = 0; k < 3; ++k) {
    const VTouch touch =
        MakeTouch(k == 0 ? TouchPhase::Began : TouchPhase::Moved, k == 0 ? Vector2::Zero() : points[k] - points[k - 1]);
    TouchPaint(Brushes[0], points[k], PaintColor, touch, nullptr, false, false, true);
  }
}

void DrawSurface::TouchPaint(const VTouch& touch, bool /*insideTouchArea*/) {
  const Ref<Camera> camera = Camera::Main();
  if (!camera || Brushes.empty()) return;
  // The touch position is in screen units; only x and y of the world point are used.
  const Vector3 world = camera->ScreenToWorldPoint(touch.Position);
  TouchPaint(Brushes[CurrentBrushIndex], {world.x, world.y}, PaintColor, touch, nullptr, false, false, true);
}

void DrawSurface::PlaySound(PlayRandomClip& sound, bool wanted) {
  if (!sound.Enabled) return;
  // Safe to ask for in every step of a stroke: a sound that is already playing is not started
  // again.
  if (wanted && !sound.IsPlaying()) sound.Play(-1, false);
  if (!wanted && sound.IsPlaying()) sound.Stop();
}

void DrawSurface::TouchPaint(BrushSettings& brush, Vector2 posWorld, Color32 color, const VTouch& touch,
                             const Ref<CollisionArea>& area, bool forceNoLine, bool /*erase*/, bool playSound) {
  const int i = touch.TouchIndex;
  if (i < 0 || i >= MaxTouches || !TextureSizeArea) return;
  // The sounds come before the return for resting touches, so that a finger that stops moving also
  // silences the moving sound of a brush without ConstantDraw.
  if (playSound) {
    const bool moving =
        touch.Phase == TouchPhase::Moved || (touch.Phase == TouchPhase::Stationary && brush.ConstantDraw);
    PlaySound(brush.DrawSoundStart, touch.Phase == TouchPhase::Began);
    PlaySound(brush.DrawSoundMoving, moving);
    PlaySound(brush.DrawSoundEnd, touch.Phase == TouchPhase::Ended);
  }
  if (touch.Phase == TouchPhase::Stationary && !brush.ConstantDraw) return;
  // The last position is moved over before the new one is worked out, because a connecting line
  // runs between the two.
  touchedPixelPosOld[i] = touchedPixelPos[i];
  const Vector2 bottomLeft = TextureSizeArea->GetBottomLeftWorldPoint();
  const float width = TextureSizeArea->GetRightmostWorldPoint().x - TextureSizeArea->GetLeftmostWorldPoint().x;
  const float height = TextureSizeArea->GetTopWorldPoint().y - TextureSizeArea->GetBottomWorldPoint().y;
  // Scales the distance from the bottom left corner to pixels: 1 unit in on a canvas 4 units and
  // 400 pixels wide gives 100.
  touchedPixelPos[i] = {(posWorld.x - bottomLeft.x) / width * texWidth,
                        (posWorld.y - bottomLeft.y) / height * texHeight};
  // An area, if given, counts as inside as soon as it touches the canvas; otherwise the point
  // itself must lie in it.
  curInsideDrawArea = area ? TextureSizeArea->Touches(area) : TextureSizeArea->Contains({posWorld.x, posWorld.y, 0});
  // One end inside is enough, so a fast stroke that enters or leaves is drawn up to its outside
  // point. With forceNoLine nothing is drawn, but the position is already stored for the next
  // call.
  if (forceNoLine || (!curInsideDrawArea && !prevInsideDrawArea)) return;
  // A touch that has just begun has no earlier point of its own stroke, so it falls to the single
  // brush mark.
  if (brush.ConnectDrawnBrushes && (touch.Phase == TouchPhase::Moved || touch.Phase == TouchPhase::Ended))
    DrawLine(brush, color, touchedPixelPosOld[i], touchedPixelPos[i]);
  else
    DrawBrush(brush, color, touchedPixelPos[i]);
  prevInsideDrawArea = curInsideDrawArea;
}

void DrawSurface::Erase(BrushSettings& brush, Vector3 posWorld, const Ref<CollisionArea>& area, const VTouch& touch,
                        bool forceNoLine) {
  // Erasing is painting with the canvas colour, so it leaves plain canvas and does not bring back
  // the start picture.
  TouchPaint(brush, {posWorld.x, posWorld.y}, CanvasColor, touch, area, forceNoLine, true, true);
}

void DrawSurface::OnSpawnedFrame(Ref<Item> item) {
  // Spawned items without a printout are passed over.
  if (!item) return;
  if (const Ref<DrawSurfacePrintout> printout = item->GetComponentInChildren<DrawSurfacePrintout>())
    printout->AssignTexture(CurrentTexture);
}

void DrawSurface::SetDebugPixel(Vector2 uv) { debugPixel = {uv.x * texWidth, uv.y * texHeight}; }

// A uv of 0.5 on a width of 200 gives pixel 100. A uv of exactly 1 gives 200, just outside, and is
// dropped by the bounds check.
void DrawSurface::DrawColorAtUV(Vector2 uv) { DrawColorOnPixel(Vector2(uv.x * texWidth, uv.y * texHeight)); }

void DrawSurface::DrawColorOnPixel(Vector2 pixelCoordinates) {
  const int x = static_cast<int>(pixelCoordinates.x);
  const int y = static_cast<int>(pixelCoordinates.y);
  if (x < 0 || y < 0 || x >= texWidth || y >= texHeight) return;
  // The first argument is a byte offset: at a width of 200, pixel (3, 2) lies at 4 * (3 + 400) =
  // 1612.
  DrawColorOnPixel(4 * (x + y * texWidth), -1, kDebugMagenta, false, 255);
  textureNeedsUpdate = true;
}

Vector2 DrawSurface::ConvertFromPixelSpaceToWorldSpace(Vector2 pixel) const {
  // Goes from pixels back to the world: at a scaler of 50, pixel 100 lies 2 units from the corner.
  return TextureSizeArea->GetBottomLeftWorldPoint() + pixel / ResolutionScaler;
}

// A record without pixels (a shipped one) keeps the start canvas; a started canvas takes only pixels that fit it.
KEPT_OBJECT_RECORD_FIELDS(DrawSurface::SerializableDrawSurface, SerializableBaseCC, DrawSurface,
                          records::SavedFrom(&_::DrawSurfacePixels, &DrawSurface::texPixels),
                          records::OnLoad([](const _& record, DrawSurface& surface) {
                            if (!record.DrawSurfacePixels) return;
                            // Before the start the canvas size is not known, so the pixels are
                            // taken as they are and InitializeEverything checks them.
                            if (!surface.started_) {
                              surface.texPixels = record.DrawSurfacePixels;
                            } else if (surface.AcceptsPixels(record.DrawSurfacePixels)) {
                              surface.texPixels = record.DrawSurfacePixels;
                              // Uploaded directly, since loading does not set textureNeedsUpdate
                              // and the texture would go on showing the old drawing.
                              surface.Upload();
                            }
                          }),
                          records::ClonedAs(&_::DrawSurfacePixels, &records::OwnCopy<List<uint8_t>>));

}  // namespace kivo
