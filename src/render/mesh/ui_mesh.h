#pragma once

#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class Mesh;
class Texture;

/// Draws the graphic beside it on a canvas, scaled to its layout rectangle.
// TODO(Graphic): derive from the canvas's graphic, which calls FitRectangle when its rectangle changes and takes the
// size returned, calls PopulateMesh for its geometry, and rebuilds after SetResizeMode and SetTexture.
class UIMesh : public Behaviour {
 public:
  enum class ResizeMode { FitToGUI, MaintainAspectKeepGUIWidth, MaintainAspectKeepGUIHeight, OverrideScale };

  Ref<class Mesh> Mesh;

  void SetResizeMode(ResizeMode newMode, float overrideScaleX = 1, float overrideScaleY = 1);
  void SetTexture(const Ref<Texture>& texture) { m_Texture = texture; }
  Ref<Texture> mainTexture();
  /// From mesh units to layout units.
  float MeshScaleX() const { return m_MeshScaleX; }
  float MeshScaleY() const { return m_MeshScaleY; }

  /// Takes its scales from the rectangle's size, and returns the size that the rectangle is to have.
  Vector2 FitRectangle(Vector2 size);
  /// Without a graphic, a plain rectangle.
  void PopulateMesh(kivo::Mesh& geometry, Rect rectangle, Color32 color);

 private:
  void ConfigureMesh();

  ResizeMode m_ResizeMode = ResizeMode::FitToGUI;
  float m_MeshScaleX = 1;
  float m_MeshScaleY = 1;
  Ref<Texture> m_Texture;
};

}  // namespace kivo
