#pragma once

#include "core/objects/kivo_component.h"
#include "engine/math/color.h"
#include "engine/scene/routine.h"
#include "scenes/records/record_fwd.h"

namespace kivo {

class LightSourceExtender;
class SpriteRenderer;
class SvgMeshInterface;

/// A graphic that shines by itself while a light is on.
struct GlowingObjectInfo {
  Ref<SvgMeshInterface> Target;
  float MinBrightnessOn = 1;
  float MinBrightnessOff = 0;
};

/// The light of one prop: it brightens the scene, tints what is near, and switches its own glow.
class LightSource : public KivoComponent {
 public:
  /// Its per-frame hooks do nothing while it is off.
  static constexpr bool kIdleWhileOff = true;
  struct SerializableLightSource {
    bool TurnedOn = false;

    DECLARE_KEPT_RECORD(SerializableLightSource, LightSource);
  };

  /// The enabled lights, and how many there were before the last one came or went.
  static inline List<Ref<LightSource>> LightSources;
  static inline int LightSourcesPreviousAmount = 0;

  /// What it adds to the scene's light while off and while on.
  float sceneBrightnessMin = 0;
  float sceneBrightnessMax = 20;
  float ToggleTime = 0;
  /// Shown unlit while it is on; when empty, the owner's own graphic.
  List<Ref<SvgMeshInterface>> LightingObjects;
  Ref<SpriteRenderer> RasterLight;
  List<Ref<SpriteRenderer>> ExtraRasterLights;
  List<GlowingObjectInfo> glowingObjects;
  float lightRangeSquared = 10;
  float brightness = 1;
  Color lightColor{0.65f, 0.6f, 0.55f};
  Ref<GameObject> lightOriginTransform;
  /// Lights only a cone around the origin's up direction.
  bool lightCone = false;
  float coneSize = 0.25f;

  Ref<ComponentContainer> owner;
  bool isTurnedOn = true;
  float sceneBrightnessCurrent = 0;
  Ref<class LightSourceExtender> LightSourceExtender;
  /// Moved or changed since the last picture.
  bool isDirty = false;
  /// Set by an owner that notes the light's moves also while it is off.
  bool UpdatesWhileOff = false;

  void Awake(const Ref<ComponentContainer>& container) override;
  void OnOwnerStart() override;
  void OnOwnerEnable() override;
  void OnOwnerDisable() override;
  /// Notes a move while it is turned on, or always where the owner says so; does nothing unless enabled.
  void OnOwnerUpdate() override;

  void TurnOn(bool silently = false, bool remotely = false);
  void TurnOff(bool silently = false, bool remotely = false);
  void TurnOnOffInstantly(bool on);
  void TurnOnOffInternal(bool on);

  /// Shows or hides its sprites and the glow of its own graphics.
  void ShowLight(bool on);
  /// Changes what it adds to the scene's light.
  void Contribute(float sceneBrightness);

 private:
  Routine Fade(bool on);

  Vector2 cachePos;
  bool toggledOnce = false;
};

}  // namespace kivo
