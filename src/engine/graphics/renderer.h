#pragma once

#include "engine/graphics/draw_list.h"
#include "engine/graphics/property_block.h"
#include "engine/math/geometry.h"
#include "engine/scene/component.h"

namespace kivo {

/// Base of whatever cameras see. It shows while it is enabled on an active object.
class Renderer : public Component {
 public:
  /// One for each submesh. They are shared: changing one changes it for all who use it.
  List<Ref<Material>> SharedMaterials;
  /// Among transparent things the layer, and then the order, go before depth.
  int SortingLayer = 0;
  int SortingOrder = 0;

  /// The first one, or none.
  Ref<Material> SharedMaterial() const;
  void SetSharedMaterial(const Ref<Material>& material);
  /// The first call replaces the shared material by a copy that only this renderer uses.
  Ref<Material> OwnMaterial();
  const List<Ref<Material>>& OwnMaterials();

  /// "Background", "Default", "Foreground", "UI" or "Overlay", from back to front; any other counts as "Default".
  void SetSortingLayerName(std::string_view name);
  std::string SortingLayerName() const;

  /// Values that go before the materials'. Setting copies the block.
  const PropertyBlock& GetPropertyBlock() const { return block_; }
  void SetPropertyBlock(const PropertyBlock& block) { block_ = block; }

  /// In the world, as of now. With nothing to show, a point at the object.
  virtual Bounds GetBounds() const;
  virtual Bounds LocalBounds() const { return {}; }

  /// Whether a camera saw it in the last frame.
  bool IsVisible() const { return IsActiveAndEnabled() && seen_in_frame_ >= Time::FrameCount() - 1; }

  /// What is drawn with while there is no material.
  virtual Ref<Material> DefaultMaterial() const;

 protected:
  /// Adds what is to be drawn. Runs only when a picture is made, so it must not advance anything.
  virtual void Submit(DrawList& list) = 0;
  /// A call for that submesh with this renderer's pose, material, block and sorting.
  DrawCall MakeCall(Mesh& mesh, int submesh = 0) const;

  // A class that overrides these must call them.
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Camera;

  /// The enabled renderers in the order of enabling.
  static const List<Renderer*>& Shown();

  PropertyBlock block_;
  List<Ref<Material>> own_materials_;
  int shown_index_ = -1;
  int seen_in_frame_ = -2;
};

}  // namespace kivo
