#pragma once

#include "engine/graphics/renderer.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"

namespace kivo {

class Material;
class Mesh;
class RectTransform;
class Texture;

/// A picture of the interface layer that makes its own vertices: it fills a mesh of its own and shows it, and fills
/// it again when its rectangle changes size or it is asked to. Without materials of its own it draws with the
/// interface's shader and its main texture.
class CanvasGraphic : public Renderer {
 public:
  /// Multiplies the vertices' colours.
  Color color = Color::White();

  void SetColor(Color value);
  /// Over the colour: what a button's look adds.
  void SetTint(Color value);
  Color Tint() const { return tint_; }
  /// The vertices are made again before the next picture.
  void SetVerticesDirty() { vertices_dirty_ = true; }
  /// The material takes the main texture again.
  void SetMaterialDirty();
  /// What the material shows; plain white unless a kind of graphic says otherwise.
  virtual Ref<Texture> mainTexture();

  /// Its rectangle in its own space, around its pivot, with its corners on whole pixels of the interface camera.
  Rect GetPixelAdjustedRect();
  /// Makes the vertices now.
  void Rebuild();
  /// The mesh that it fills.
  const Ref<Mesh>& Geometry() const { return geometry_; }

 protected:
  /// The rectangle changed size. A class that overrides this calls it at its end.
  virtual void OnRectTransformDimensionsChange() { SetVerticesDirty(); }
  /// Fills the geometry; by default one quad over the rectangle in `color`.
  virtual void OnPopulateMesh(Mesh& geometry);

  // A class that overrides these must call them.
  void OnEnable() override;
  void OnWillRender(Camera& camera) override;

  Bounds LocalBounds() const override;
  void Submit(DrawList& list) override;
  Ref<Material> DefaultMaterial() const override { return material_; }

 private:
  void LateUpdate() override;
  void HandleResized(Vector2 size);

  Ref<RectTransform> rect_;
  Ref<Mesh> geometry_;
  Ref<Material> material_;
  Color tint_ = Color::White();
  bool vertices_dirty_ = true;
  bool resizing_ = false;
};

}  // namespace kivo
