#pragma once

#include "uikit/canvas/canvas_graphic.h"

namespace kivo {

/// Draws the graphic beside it on a canvas, scaled to its layout rectangle.
class UIMesh : public CanvasGraphic {
 public:
  enum class ResizeMode { FitToGUI, MaintainAspectKeepGUIWidth, MaintainAspectKeepGUIHeight, OverrideScale };

  Ref<class Mesh> Mesh;

  /// Fits the rectangle again and rebuilds the geometry.
  void SetResizeMode(ResizeMode newMode, float overrideScaleX = 1, float overrideScaleY = 1);
  void SetTexture(const Ref<Texture>& texture);
  Ref<Texture> mainTexture() override;
  /// From mesh units to layout units.
  float MeshScaleX() const { return m_MeshScaleX; }
  float MeshScaleY() const { return m_MeshScaleY; }

  /// Takes its scales from the rectangle's size, and returns the size that the rectangle is to have.
  Vector2 FitRectangle(Vector2 size);

 protected:
  void OnRectTransformDimensionsChange() override;
  /// The graphic's vertices, scaled; without a graphic, a plain rectangle.
  void OnPopulateMesh(kivo::Mesh& geometry) override;

 private:
  void ConfigureMesh();

  ResizeMode m_ResizeMode = ResizeMode::FitToGUI;
  float m_MeshScaleX = 1;
  float m_MeshScaleY = 1;
  Ref<Texture> m_Texture;
};

}  // namespace kivo
