/*
 * Keeps one list of entries for the enabled renderers, which culling walks, along with a log of
 * which entries changed. OnEnable appends an entry and OnDisable empties it; `Shown` closes the
 * gaps when asked to compact and renumbers the rest. `shown_index_` ties a renderer to its entry
 * and is -1 while it has none. Setters and moves mark the entry as no longer fresh and log its
 * place, and Refresh then works the bounds out again. The rest handles materials, sorting layers
 * and the building of draw calls.
 */
#include "engine/graphics/renderer.h"

#include <algorithm>

#include "engine/data/register.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"

namespace kivo {
namespace {

constexpr std::string_view kSortingLayers[] = {"Background", "Default", "Foreground", "UI", "Overlay"};
constexpr int kDefaultLayerIndex = 1;

// Set by OnDisable and cleared only when `Shown` compacts, so a call without compacting leaves the
// gaps on record.
bool has_gaps = false;

// Only the first material decides, even where further submeshes have others.
bool IsBentByShader(const Renderer& renderer) {
  const Material* material = renderer.SharedMaterials.empty() ? nullptr : renderer.SharedMaterials[0].Get();
  return material && (material->Features() & Shader::kMovesVertices);
}

}  // namespace

REGISTER_COMPONENT(Renderer, Component, SharedMaterials, SortingLayer, SortingOrder);

Ref<Material> Renderer::SharedMaterial() const { return SharedMaterials.empty() ? nullptr : SharedMaterials[0]; }

void Renderer::SetSharedMaterial(const Ref<Material>& material) {
  if (SharedMaterials.empty()) SharedMaterials.emplace_back();
  SharedMaterials[0] = material;
  BoundsChanged();
}

void Renderer::SetSharedMaterials(const List<Ref<Material>>& materials) {
  SharedMaterials = materials;
  BoundsChanged();
}

Ref<Material> Renderer::OwnMaterial() { return OwnMaterials()[0]; }

const List<Ref<Material>>& Renderer::OwnMaterials() {
  if (SharedMaterials.empty()) SharedMaterials.emplace_back();
  bool changed = false;
  for (Ref<Material>& material : SharedMaterials) {
    // Copies made earlier are kept. A list of own copy A and shared B keeps A and clones only B;
    // an empty slot gets a clone of the default material.
    if (material && own_materials_.Contains(material)) continue;
    material = (material ? material : DefaultMaterial())->Clone();
    changed = true;
  }
  // Asked for in every frame by some, for reading: culling works the bounds out again only for a list that changed.
  if (!changed && own_materials_ == SharedMaterials) return SharedMaterials;
  own_materials_ = SharedMaterials;
  BoundsChanged();
  return SharedMaterials;
}

Ref<Material> Renderer::DefaultMaterial() const {
  static const Ref<Material> plain = Material::Create("Sprites/Default");
  return plain;
}

void Renderer::SetSortingLayerName(std::string_view name) {
  const auto* found = std::ranges::find(kSortingLayers, name);
  // Layers are stored relative to "Default": "UI" is at index 3 and gives 2, "Background" gives
  // -1.
  SortingLayer = found == std::end(kSortingLayers) ? 0 : static_cast<int>(found - kSortingLayers) - kDefaultLayerIndex;
}

std::string Renderer::SortingLayerName() const {
  // Numbers outside the table read as its nearest end: 10 gives "Overlay", -5 gives "Background".
  return std::string(kSortingLayers[Clamp(SortingLayer + kDefaultLayerIndex, 0, std::ssize(kSortingLayers) - 1)]);
}

Bounds Renderer::GetBounds() const { return LocalBounds().Transformed(Holder().LocalToWorld()); }

// Submeshes beyond the list share the last material: with two materials, submesh 3 takes index 1.
// The call points at this renderer's block instead of copying it, so the renderer must outlive the
// call.
DrawCall Renderer::MakeCall(Mesh& mesh, int submesh) const {
  const Material* material =
      SharedMaterials.empty() ? nullptr : SharedMaterials[Min(submesh, SharedMaterials.Count() - 1)].Get();
  return {.Geometry = &mesh,
          .Look = material ? material : DefaultMaterial().Get(),
          .Submesh = submesh,
          .ToWorld = Holder().LocalToWorld(),
          .Block = &block_,
          .SortingLayer = SortingLayer,
          .SortingOrder = SortingOrder};
}

void Renderer::ReadAheadCall(int stage) const {
  // The materials that MakeCall takes: their list, then the life of each, then each, then its shader.
  constexpr int kMost = 4;
  const int count = std::min(SharedMaterials.Count(), kMost);
  if (stage == 0) {
    __builtin_prefetch(SharedMaterials.data());
  } else {
    // Stages 2 and 3 reach the material as its own stages 0 and 1.
    for (int at = 0; at < count; ++at) {
      if (stage == 1) {
        __builtin_prefetch(SharedMaterials[at].Identity());
      } else if (const Material* material = SharedMaterials[at].Get()) {
        material->ReadAhead(stage - 2);
      }
    }
  }
}

std::vector<Renderer::Kept>& Renderer::Entries() {
  /// Leaving makes a gap, so that a whole scene leaves in linear time.
  [[clang::no_destroy]] static std::vector<Kept> entries;
  return entries;
}

bool Renderer::IsVisible() const {
  const Kept* kept = Entry();
  // In frame 10, having been seen in frame 9 or 10 passes. The -2 given by OnEnable fails even in
  // frame 0, where the limit is -1.
  return kept && IsActiveAndEnabled() && kept->seen_in_frame >= Time::FrameCount() - 1;
}

void Renderer::OnEnable() {
  std::vector<Kept>& shown = Entries();
  shown_index_ = static_cast<int>(shown.size());
  GameObject& holder = Holder();
  shown.push_back({.renderer = this, .holder = &holder, .layer = holder.Layer(), .seen_in_frame = -2});
  // A new entry has no place in older readings of the list, so -1 makes ChangedSince answer false.
  CountChange(-1);
  next_on_object_ = std::exchange(holder.shown_renderers_, this);
}

void Renderer::OnDisable() {
  // Without an entry there is nothing to undo, so a second call does no harm.
  if (shown_index_ < 0) return;
  // Must come before the index is reset, or the log would get -1 and force a full pass.
  CountChange(shown_index_);
  Entries()[std::exchange(shown_index_, -1)].renderer = nullptr;
  has_gaps = true;
  // Walks the links themselves, so the first renderer on the object is unhooked in the same way as
  // a later one.
  for (Renderer** link = &Holder().shown_renderers_; *link; link = &(*link)->next_on_object_) {
    if (*link != this) continue;
    *link = std::exchange(next_on_object_, nullptr);
    break;
  }
}

Renderer::Kept* Renderer::Entry() const { return shown_index_ < 0 ? nullptr : &Entries()[shown_index_]; }

void Renderer::BoundsChanged() {
  if (Kept* kept = Entry()) {
    kept->fresh = false;
    CountChange(shown_index_);
  }
}

// Takes the index unchecked: call it only while the renderer is enabled.
void Renderer::Moved() {
  Kept& kept = Entries()[shown_index_];
  kept.fresh = false;
  kept.quiet = false;
  CountChange(shown_index_);
}

void Renderer::NeighboursChanged() {
  Kept& kept = Entries()[shown_index_];
  kept.fresh = false;
  // The listeners beside it may have changed too, so what was known about them is dropped.
  kept.silent = false;
  kept.quiet = false;
  CountChange(shown_index_);
}

void Renderer::SetPropertyBlock(const PropertyBlock& block) {
  block_ = block;
  CallBackAgain();
}

void Renderer::CallBackAgain() {
  if (Kept* kept = Entry()) kept->quiet = false;
}

void Renderer::SkipCallbacks(const Component& listener) {
  Kept* kept = Entry();
  GameObject& holder = Holder();
  // The object's callbacks may stop only when the caller is the sole listener; another one would
  // miss its calls.
  if (!kept || holder.render_listeners_stale_ || holder.render_listeners_.Count() != 1 ||
      holder.render_listeners_[0] != &listener)
    return;
  // After this the holder's pose is known, so that its next change, or its parents', reaches the renderer.
  holder.LocalToWorld();
  kept->quiet = true;
  kept->quiet_generation = callbacks_generation_;
}

bool Renderer::SkipsCallbacks() const {
  const Kept* kept = Entry();
  // Comparing generations lets CallBackAll wake every renderer with one increment, without walking
  // the list.
  return kept && kept->quiet && kept->quiet_generation == callbacks_generation_;
}

std::vector<Renderer::Kept>& Renderer::Shown(bool compact) {
  std::vector<Kept>& shown = Entries();
  if (compact && std::exchange(has_gaps, false)) {
    std::erase_if(shown, [](const Kept& kept) { return !kept.renderer; });
    // Entries after a gap slide down: in A, gap, C, the last goes from index 2 to 1. The order of
    // enabling is kept.
    for (size_t i = 0; i < shown.size(); ++i) shown[i].renderer->shown_index_ = static_cast<int>(i);
    CountChange(-1);
  }
  return shown;
}

void Renderer::CountChange(int place) {
  // Its room is taken once, so that a step asks for no memory.
  if (changed_places_.capacity() < kMostChangesKept) changed_places_.reserve(kMostChangesKept);
  // A full log is dropped whole. Moving `changes_from_` up makes ChangedSince refuse counts from
  // before that point.
  if (changed_places_.size() >= kMostChangesKept) {
    changed_places_.clear();
    changes_from_ = kept_changes_;
  }
  changed_places_.push_back(place);
  ++kept_changes_;
}

// With `changes_from_` 4096, `kept_changes_` 4100 and `changes` 4098, the search starts at index 2
// and adds two places. An up-to-date count adds none and returns true. On false, `places` is left
// untouched.
bool Renderer::ChangedSince(uint64_t changes, std::vector<int>& places) {
  if (changes < changes_from_ || changes > kept_changes_) return false;
  const auto first = changed_places_.begin() + static_cast<std::ptrdiff_t>(changes - changes_from_);
  if (std::find(first, changed_places_.end(), -1) != changed_places_.end()) return false;
  places.insert(places.end(), first, changed_places_.end());
  return true;
}

bool Renderer::Kept::Fresh() {
  // A mesh that is gone may no longer be read. While no mesh's bounds changed, this one's did not either.
  if (!fresh || materials_generation != Material::FeaturesGeneration() || meshes_gone != Mesh::Destroyed())
    return false;
  if (!mesh || mesh_changes == Mesh::BoundsChanges()) return true;
  if (mesh->BoundsGeneration() != mesh_generation) return false;
  // Remembers the shared count, so the next check ends at the comparison above without reading the
  // mesh.
  mesh_changes = Mesh::BoundsChanges();
  return true;
}

void Renderer::Kept::ReadAheadMesh() const {
  if (mesh && meshes_gone == Mesh::Destroyed()) mesh->ReadAheadBounds();
}

void Renderer::Kept::ReadAheadUpload(int stage) const {
  if (mesh && meshes_gone == Mesh::Destroyed()) mesh->ReadAheadUpload(stage);
}

void Renderer::Kept::Refresh() {
  bounds = renderer->GetBounds();
  bent = IsBentByShader(*renderer);
  layer = holder->Layer();
  fresh = renderer->KeepsBounds();
  // Bounds that may not be kept are still stored for this use, but the entry stays stale and is
  // worked out again next time.
  if (!fresh) return;
  // After this the holder's pose is known, so that its next change reaches the renderer.
  holder->LocalToWorld();
  mesh = renderer->BoundsMesh();
  mesh_generation = mesh ? mesh->BoundsGeneration() : 0;
  mesh_changes = Mesh::BoundsChanges();
  materials_generation = Material::FeaturesGeneration();
  meshes_gone = Mesh::Destroyed();
}

}  // namespace kivo
