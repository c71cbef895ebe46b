#pragma once

#include "engine/graphics/draw_list.h"
#include "engine/graphics/property_block.h"
#include "engine/math/geometry.h"
#include "engine/scene/component.h"

namespace kivo {

class Mesh;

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
  void SetPropertyBlock(const PropertyBlock& block);

  /// In the world, as of now. With nothing to show, a point at the object.
  virtual Bounds GetBounds() const;
  virtual Bounds LocalBounds() const { return {}; }

  /// Whether a camera saw it in the last frame.
  bool IsVisible() const;

  /// What is drawn with while there is no material.
  virtual Ref<Material> DefaultMaterial() const;

  /// Replaces the list of materials, which culling reads. A list as long as the old one takes its place without
  /// asking for memory, as an animated frame does in every step.
  void SetSharedMaterials(const List<Ref<Material>>& materials);
  /// Tells culling, which keeps each renderer's bounds until its object moves, that LocalBounds may now answer
  /// otherwise, through something else than the mesh and the materials (for fields set from outside).
  void BoundsChanged();

  /// Called back from OnWillRender by the one component beside it that answers it, when that found nothing changed:
  /// no camera calls back for it again until its object moves, its components change, another sets its property
  /// block, or `CallBackAll` is called.
  void SkipCallbacks(const Component& listener);
  /// Whether cameras skip the callbacks of its object.
  bool SkipsCallbacks() const;
  /// Ends `SkipCallbacks`.
  void CallBackAgain();
  /// Something that every such callback reads has changed.
  static void CallBackAll() { ++callbacks_generation_; }

  /// While set, each culling also works out the bounds that it keeps anew, and logs an error for each that differs;
  /// and cameras call back for every object seen, also for those that skip their callbacks, which then check that
  /// nothing changed.
  static inline bool CheckKeptBounds = false;

 protected:
  /// Adds what is to be drawn. Runs only when a picture is made, so it must not advance anything.
  virtual void Submit(DrawList& list) = 0;
  /// A call for that submesh with this renderer's pose, material, block and sorting.
  DrawCall MakeCall(Mesh& mesh, int submesh = 0) const;
  /// Only a hint to the memory, a few renderers before `Submit`: what it will read, a step of pointers at a time,
  /// `stage` 0 first and 3 last, each once what the stage before asked for is near.
  virtual void ReadAheadCall(int stage) const;
  /// The mesh whose bounds LocalBounds answers, if it answers only those: culling keeps them until the mesh changes.
  /// A class with other local bounds is culled with bounds worked out anew each time.
  virtual const Mesh* BoundsMesh() const { return nullptr; }
  virtual bool KeepsBounds() const { return false; }

  // A class that overrides these must call them.
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Camera;
  friend class GameObject;

  /// What culling reads of each enabled renderer, side by side, so that a camera walks them without reading the
  /// renderers: the bounds are worked out again only after the object moved or its mesh, materials or components
  /// changed.
  struct Kept {
    Bounds bounds;
    Renderer* renderer;
    /// Stays after the renderer is disabled, until the next culling leaves it out.
    GameObject* holder;
    const Mesh* mesh;
    uint32_t mesh_generation;
    /// `Mesh::BoundsChanges` when the mesh was last found as it was kept: until that moves, it is not read again.
    uint32_t mesh_changes;
    uint32_t materials_generation;
    uint32_t meshes_gone;
    int layer;
    int seen_in_frame;
    bool fresh;
    /// Leaned by the globe's shader.
    bool bent;
    /// No component beside it answers OnWillRender.
    bool silent;
    /// Its callbacks are skipped while `quiet_generation` is `callbacks_generation_`.
    bool quiet;
    uint32_t quiet_generation;

    bool Fresh();
    void Refresh();
    /// Only a hint to the memory: the mesh's bounds, unless a mesh has gone since this entry was kept, when its
    /// mesh may be one of them.
    void ReadAheadMesh() const;
    /// The same for what adding the mesh's calls reads of it, in two stages (`Mesh::ReadAheadUpload`).
    void ReadAheadUpload(int stage) const;
  };
  /// Changes whenever an entry of `Shown` may have changed in what culling reads of it, but for what the meshes and
  /// the materials tell: it moved, was told that its bounds changed, came, went, or changed its layer.
  static uint64_t KeptChanges() { return kept_changes_; }
  /// Adds to `places` the place in `Shown` of each entry that changed since `KeptChanges` was `changes`, in the order
  /// of the changes, a place as often as it changed. False where that is no longer known, or where entries came or the
  /// entries were compacted since, which moves them.
  static bool ChangedSince(uint64_t changes, std::vector<int>& places);

  /// The enabled renderers in the order of enabling, with gaps for those since disabled unless `compact`.
  static std::vector<Kept>& Shown(bool compact);
  static std::vector<Kept>& Entries();
  /// The holder's pose changed.
  void Moved();
  /// A component was added to the holder or taken away.
  void NeighboursChanged();
  Kept* Entry() const;
  /// Counts a change of the entry at this place in `Shown`, or with -1 one that may move any.
  static void CountChange(int place);

  PropertyBlock block_;
  List<Ref<Material>> own_materials_;
  int shown_index_ = -1;
  static inline uint32_t callbacks_generation_ = 0;
  static inline uint64_t kept_changes_ = 0;
  /// For each change counted from `KeptChanges` at `changes_from_` on, the place of the entry that it changed, or -1.
  /// Begun anew beyond `kMostChangesKept`.
  static inline std::vector<int> changed_places_;
  static inline uint64_t changes_from_ = 0;
  static constexpr size_t kMostChangesKept = 4096;
  /// The next enabled renderer on the same object.
  Renderer* next_on_object_ = nullptr;
};

}  // namespace kivo
