#pragma once

#include "engine/scene/behaviour.h"
#include "render/vector/svg_mesh_resource.h"

namespace kivo {

class Renderer;
class SkewableMapObject;
class SvgMeshInterface;

/// Shows some objects while gifts wait at the post office and others while none do. Its enabling is what first makes
/// the gift service, which then asks the server from time to time.
class HasPendingGiftsToggle : public Behaviour {
 public:
  bool hasUnlockableGifts = false;
  List<Ref<GameObject>> enableWhenGiftsAvailable;
  List<Ref<GameObject>> enableWhenNoGiftsAvailable;

  void Refresh();

 protected:
  void OnEnable() override;
  void Update() override;
};

/// The start screen's gift icon: shown while the game is online.
class GiftStartScreenIcon : public Behaviour {
 public:
  Ref<Renderer> renderer;

  void OnConnectionStateChanged(bool online);

 protected:
  void OnEnable() override;
  void Start() override;
};

/// The post office on the globe: its art while the game is online, and another while it is offline.
class PostOfficeGiftIconAnimator : public Behaviour {
 public:
  SVGMeshResource::Reference hasGiftSVG;
  SVGMeshResource::Reference noGiftSVG;
  Ref<SvgMeshInterface> meshInterface;
  Ref<SkewableMapObject> mapObject;

  void OnConnectionStateChanged(bool online);

 protected:
  void OnEnable() override;
};

}  // namespace kivo
