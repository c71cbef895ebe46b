/*
 * Lets objects in the scene act on drawing surfaces. A button writes its colour, brush index or
 * size index into its surfaces, which use it for later strokes. An eraser brings its own brush and
 * runs it over the registered surfaces, and a debugger copies its settings to the surface on its
 * own object.
 */
#include "render/drawing/drawing_tools.h"

#include "core/playset_object/playset_object.h"
#include "engine/base/enum_name.h"
#include "engine/data/register.h"
#include "engine/scene/scenes.h"
#include "interactions/tappables/effect_object.h"
#include "render/mesh/svg_mesh_interface.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(DrawSurfaceButton, Behaviour, Whiteboards, Purpose, Color, BrushIndex, SizeIndex, RendererToColor,
                   RenderersToColorWhenTurnedOn);
REGISTER_COMPONENT(DrawSurfaceEraser, Behaviour, MyBrush);
REGISTER_COMPONENT(DrawSurfaceDebugger, Behaviour, DebugMode, DebugPaintOnStart, DebugPixelUV);

void DrawSurfaceButton::Awake() { thisObject = GetComponent<EffectObject>(); }

void DrawSurfaceButton::Start() {
  if (RendererToColor) RendererToColor->SetColor(Color);
}

void DrawSurfaceButton::OnEnable() {
  if (thisObject) Subscribed.To(thisObject->Tappable.OnTurnedOn, this, &DrawSurfaceButton::OnTurnedOn);
}

void DrawSurfaceButton::OnTurnedOn(bool /*silently*/, bool /*remotely*/) {
  // An empty list is filled with a copy at the first switch-on and then kept.
  if (Whiteboards.empty()) Whiteboards = DrawSurface::AllDrawSurfaces;
  // One colour, one brush and one size are chosen at a time: the button chosen before lets go of its ring.
  for (const Ref<DrawSurfaceButton>& other : FindAllInScene<DrawSurfaceButton>()) {
    // Only buttons with the same purpose are switched off, so picking a colour leaves the chosen
    // brush and size alone.
    if (other == this || other->Purpose != Purpose || !other->thisObject) continue;
    if (other->thisObject->Tappable.IsOn()) other->thisObject->Tappable.TurnOff(true);
  }
  for (const Ref<SvgMeshInterface>& mesh : RenderersToColorWhenTurnedOn) {
    if (mesh) mesh->SetColor(Color);
  }
  for (const Ref<DrawSurface>& surface : Whiteboards) {
    if (!surface) continue;
    switch (Purpose) {
      case PurposeEnum::SetColor: surface->PaintColor = Color; break;
      case PurposeEnum::SetBrush: surface->CurrentBrushIndex = BrushIndex; break;
      case PurposeEnum::SetSize: surface->CurrentSizeIndex = SizeIndex; break;
      default: Log::Error("{} hasn't been properly implemented yet!", EnumName(Purpose));
    }
  }
}

void DrawSurfaceEraser::Awake() {
  owner = GetComponent<PlaysetObject>();
  if (owner) owner->MyDrawSurfaceEraser = this;
}

// Does nothing while CurrentEraserCount is above zero. Otherwise it offers the touch to each live
// surface; newTouch is passed on as forceNoLine, so a fresh touch is not joined to an earlier one.
void DrawSurfaceEraser::TryEraseDrawings(const VTouch& touch, bool newTouch) {
  if (DrawSurface::CurrentEraserCount > 0) return;
  for (int i = 0; i < DrawSurface::AllDrawSurfaces.Count(); ++i) {
    const Ref<DrawSurface> surface = DrawSurface::AllDrawSurfaces[i];
    if (!surface) continue;
    // Must be set before Erase: the brush takes its pixel scale and size step from its owner, and
    // these can differ between surfaces.
    MyBrush.OwnerSurface = surface;
    // The area's centre wins over the object's position, as the wiping part may sit off the
    // object's origin.
    const Vector2 point = MyBrush.Area ? MyBrush.Area->GetWorldCenter() : Vector2(Position().x, Position().y);
    surface->Erase(MyBrush, {point.x, point.y, 0}, MyBrush.Area, touch, newTouch);
  }
}

// Settings are copied once, so later changes to the two flags here do not reach the surface.
void DrawSurfaceDebugger::Awake() {
  myDrawSurface = GetComponent<DrawSurface>();
  if (!myDrawSurface) return;
  myDrawSurface->DebugMode = DebugMode;
  myDrawSurface->DebugShouldPaintOnStart = DebugPaintOnStart;
  myDrawSurface->SetDebugPixel(DebugPixelUV);
}

void DrawSurfaceDebugger::DrawColorAtUV() {
  if (myDrawSurface) myDrawSurface->DrawColorAtUV(DebugPixelUV);
}

}  // namespace kivo
