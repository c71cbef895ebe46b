#pragma once

#include "engine/math/color.h"
#include "engine/scene/behaviour.h"
#include "render/drawing/draw_surface.h"

namespace kivo {

class EffectObject;
class PlaysetObject;
class SvgMeshInterface;

/// A paint pot, brush or size button beside a drawing board: switched on, it sets what the board paints with.
class DrawSurfaceButton : public Behaviour {
 public:
  enum class PurposeEnum { SetColor = 0, SetBrush = 1, SetSize = 2 };

  /// Every started surface of the scene when left empty.
  List<Ref<DrawSurface>> Whiteboards;
  PurposeEnum Purpose = PurposeEnum::SetColor;
  Color32 Color;
  int BrushIndex = 0;
  int SizeIndex = 0;
  Ref<SvgMeshInterface> RendererToColor;
  List<Ref<SvgMeshInterface>> RenderersToColorWhenTurnedOn;

  void OnTurnedOn(bool silently, bool remotely);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;

 private:
  Ref<EffectObject> thisObject;
};

/// A sponge or rubber: held and dragged over a drawing board, it wipes the painting away.
class DrawSurfaceEraser : public Behaviour {
 public:
  DrawSurface::BrushSettings MyBrush;

  void TryEraseDrawings(const VTouch& touch, bool newTouch);

 protected:
  void Awake() override;

 private:
  Ref<PlaysetObject> owner;
};

/// For developers: switches a board's debug mode and watches one of its pixels.
class DrawSurfaceDebugger : public Behaviour {
 public:
  bool DebugMode = false;
  bool DebugPaintOnStart = false;
  Vector2 DebugPixelUV{0.5f, 0.5f};

  void DrawColorAtUV();

 protected:
  void Awake() override;

 private:
  Ref<DrawSurface> myDrawSurface;
};

}  // namespace kivo
