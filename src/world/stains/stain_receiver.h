#pragma once

#include "core/objects/kivo_component.h"
#include "render/decals/decals.h"

namespace kivo {

class CollisionArea;

/// Shows the stains on a tablecloth or a floor, and lets them be scrubbed away.
class StainReceiver : public KivoComponent {
 public:
  static inline List<Ref<StainReceiver>> AllStainReceivers;

  StainReceiver() { Enabled = true; }
  /// One more replaces the oldest.
  int MaxStains = 20;
  float StainSize = 1;
  /// Gives the stains their depth; the owner's object unless set.
  Ref<GameObject> StainDepthTransform;
  List<Decals::Decal> PlacedDecals;

  void Awake(const Ref<ComponentContainer>& owner) override;
  void OnOwnerEnable() override;
  /// Draws the stains that were loaded.
  void OnOwnerStart() override;

  /// Takes the stain's sprite and axes from its `spriteIndex` and `rotation`.
  void AddStain(const Decals::Decal& decal);
  void Scrub(const Ref<CollisionArea>& scrubArea);

 private:
  void Place(Decals::Decal decal, float size);

  Ref<kivo::Decals> Decals;
};

}  // namespace kivo
