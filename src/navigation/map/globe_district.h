#pragma once

#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/scene/behaviour.h"
#include "world/collision/shapes.h"

namespace kivo {

class Ambience;
class AudioParams;
class District;
class MapLocationSlot;
class SkewableMapObject;
class Squash;
class Sway;

/// Fades the edge of a district's ground into the colours of the district beside it.
class DistrictBlendArea : public Behaviour {
 public:
  /// In this object's own space.
  Rectangle Rectangle;
  bool UseLerpFromRightToLeft = false;
  /// Blends into the neighbour's outline colour instead of its fill.
  bool IsOutline = false;
  Ref<GameObject> targetRenderer;

  void ResetMesh(Color32 originalColor);
  void RecalculateBlending(Color32 blendColor);
};

/// A district on the globe: its sky, light and camera, its ground seams and the slots of its buildings, awake only
/// while it is on the globe.
class GlobeDistrict : public Behaviour {
 public:
  enum class DistrictTypeEnum { None, Rural, Suburban, Urban };

  static constexpr float STARFIELD_ALPHA_MOD_RURAL = 1;
  static constexpr float STARFIELD_ALPHA_MOD_SUBURBAN = 0.4f;
  static constexpr float STARFIELD_ALPHA_MOD_URBAN = 0.2f;
  static constexpr float SHOOTING_STAR_CHANCE = 0.033f;
  static constexpr float SHOOTING_STAR_CHANCEMOD_RURAL = 1;
  static constexpr float SHOOTING_STAR_CHANCEMOD_SUBURBAN = 0.4f;
  static constexpr float SHOOTING_STAR_CHANCEMOD_URBAN = 0.1f;

  Ref<District> Data;
  Ref<kivo::Ambience> Ambience;
  DistrictTypeEnum DistrictType = DistrictTypeEnum::None;
  float starfieldAlphaMod = 0;
  float auroraAlphaMod = 0;
  float shootingStarChance = 0;
  float CameraPan = 0;
  float CameraZoomOffset = 0;
  Color32 SkyColorDayTop;
  Color32 SkyColorDayBottom;
  Color32 SkyColorNightTop;
  Color32 SkyColorNightBottom;
  Color32 SceneLightingMin;
  Color32 SceneLightingMax;
  List<Ref<MapLocationSlot>> BuildingSlots;
  List<Ref<DistrictBlendArea>> blendAreas;
  Color LeftBlendColorFill = Color::White();
  Color LeftBlendColorOutline = Color::White();

  bool IsActive() const { return isActive; }
  void SetActive(const Ref<GameObject>& parent, float offset);
  void SetInactive(float offset);
  void SetColors(Color rightDistrictBlendColorFill, Color rightDistrictBlendColorOutline);
  void Beat();
  void AddSquashes(const List<Ref<Squash>>& squashList);
  void AddSquash(const Ref<Squash>& squash) { squashes.Add(squash); }
  void RegisterSkewable(const Ref<SkewableMapObject>& skewable) { skewables.Add(skewable); }
  void RemoveSkewable(const Ref<SkewableMapObject>& skewable) { skewables.Remove(skewable); }

  float GetStarfieldAlphaMod() const { return starfieldAlphaMod; }
  float GetAuroraAlphaMod() const { return auroraAlphaMod; }
  float GetShootingStarChance() const { return shootingStarChance; }
  float GetOriginalStarfieldAlphaMod() const;
  float GetOriginalShootingStarChance() const;

 protected:
  void OnValidate() override;
  void Awake() override;

 private:
  bool isActive = false;
  List<Ref<Squash>> squashes;
  int lastSquashIndex = -1;
  List<Ref<Sway>> sways;
  List<Ref<SkewableMapObject>> skewables;
  DistrictTypeEnum previousDistrictType = DistrictTypeEnum::None;
  Ref<AudioParams> backgroundAmbience;
};

/// A corner of the flat map's walkable area, used only where both of its planes allow it.
struct CornerPoint {
  Plane plane1;
  Plane plane2;
  Plane cornerPlane;
  Vector3 point;

  bool ShouldUsePoint(Vector3 testPoint) const;
};

}  // namespace kivo
