#include "engine/graphics/renderer.h"

#include "engine/data/register.h"
#include "engine/graphics/material.h"

namespace kivo {
namespace {

constexpr std::string_view kSortingLayers[] = {"Background", "Default", "Foreground", "UI", "Overlay"};
constexpr int kDefaultLayerIndex = 1;

/// Leaving makes a gap, so that a whole scene leaves in linear time.
[[clang::no_destroy]] List<Renderer*> shown;
bool has_gaps = false;

}  // namespace

REGISTER_COMPONENT(Renderer, Component, SharedMaterials, SortingLayer, SortingOrder);

Ref<Material> Renderer::SharedMaterial() const { return SharedMaterials.empty() ? nullptr : SharedMaterials[0]; }

void Renderer::SetSharedMaterial(const Ref<Material>& material) {
  if (SharedMaterials.empty()) SharedMaterials.emplace_back();
  SharedMaterials[0] = material;
}

Ref<Material> Renderer::OwnMaterial() { return OwnMaterials()[0]; }

const List<Ref<Material>>& Renderer::OwnMaterials() {
  if (SharedMaterials.empty()) SharedMaterials.emplace_back();
  for (Ref<Material>& material : SharedMaterials) {
    if (!material || !own_materials_.Contains(material)) material = (material ? material : DefaultMaterial())->Clone();
  }
  own_materials_ = SharedMaterials;
  return SharedMaterials;
}

Ref<Material> Renderer::DefaultMaterial() const {
  static const Ref<Material> plain = Material::Create("Sprites/Default");
  return plain;
}

void Renderer::SetSortingLayerName(std::string_view name) {
  const auto* found = std::ranges::find(kSortingLayers, name);
  SortingLayer = found == std::end(kSortingLayers) ? 0 : static_cast<int>(found - kSortingLayers) - kDefaultLayerIndex;
}

std::string Renderer::SortingLayerName() const {
  return std::string(kSortingLayers[Clamp(SortingLayer + kDefaultLayerIndex, 0, std::ssize(kSortingLayers) - 1)]);
}

Bounds Renderer::GetBounds() const { return LocalBounds().Transformed(Holder().LocalToWorld()); }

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

void Renderer::OnEnable() {
  shown_index_ = shown.Count();
  shown.Add(this);
}

void Renderer::OnDisable() {
  if (shown_index_ < 0) return;
  shown[std::exchange(shown_index_, -1)] = nullptr;
  has_gaps = true;
}

const List<Renderer*>& Renderer::Shown() {
  if (std::exchange(has_gaps, false)) {
    std::erase(shown, nullptr);
    for (int i = 0; i < shown.Count(); ++i) shown[i]->shown_index_ = i;
  }
  return shown;
}

}  // namespace kivo
