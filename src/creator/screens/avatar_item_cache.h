#pragma once

#include <array>
#include <memory>

#include "engine/math/geometry.h"
#include "engine/scene/object.h"
#include "render/vector/svg_hardware_settings.h"

namespace kivo {

class CharacterFeatureItemAsset;
class Item;
class ParticleSystem;
class SvgMeshInterface;

/// One hat or mask that the creator shows on a mannequin, with what the creator needs of it.
struct AvatarItem {
  /// None for an item without an object.
  Ref<CharacterFeatureItemAsset> Asset;
  Ref<kivo::Item> Item;
  List<Ref<SvgMeshInterface>> MeshInterfaces;
  List<Ref<ParticleSystem>> ParticleSystems;
  /// In the item's own space; at least 2 by 2 once measured.
  Bounds LocalBounds;

  static constexpr float MinimumMeasuredSize = 2;

  void Setup(const Ref<CharacterFeatureItemAsset>& asset);
  /// Zero bounds without an item.
  Bounds GetWorldBounds() const;
  void SetSVGTolerance(SVGToleranceLevel toleranceLevel);
  void UpdateMasking(bool useMasking, int stencilReference);
  void SetLayer(int layer);
};

using AvatarItemPtr = std::shared_ptr<AvatarItem>;

/// Hats and masks that were shown once wait here, so that flipping through them spawns nothing twice.
class AvatarItemCache {
 public:
  static constexpr int CACHE_SIZE = 500;
  static constexpr int REMOVE_COUNT_ON_OVERFLOW = 10;

  /// The oldest parked item of that asset, or a new one.
  AvatarItemPtr AcquireItem(const Ref<CharacterFeatureItemAsset>& itemAsset);
  void ReturnItem(const AvatarItemPtr& avatarItem);

  int Length() const { return length; }
  /// Oldest first.
  const AvatarItemPtr& Parked(int index) const { return avatarItems.at(index); }

 private:
  std::array<AvatarItemPtr, CACHE_SIZE> avatarItems;
  int length = 0;
};

}  // namespace kivo
