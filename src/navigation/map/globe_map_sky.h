#pragma once

#include "core/objects/component_container.h"
#include "engine/animation/animation_curve.h"
#include "engine/math/color.h"

namespace kivo {

class GlobeDistrict;
class Material;
class Mesh;
class Sun;
class SvgMeshInterface;

/// The sky behind the globe: a gradient of the centre district's colours that follows day and night and blends into
/// the neighbour's as the globe turns.
class GlobeMapSky : public ComponentContainer {
 public:
  struct IntVector2 {
    int x = 0;
    int y = 0;
  };

  static inline AnimationCurve colorInterpolationCurve;

  IntVector2 size;
  float offsetY = -5;
  Ref<kivo::Material> material;
  AnimationCurve interpolationCurve;

  void GetCurrentSkyColor(Color32& colorTop, Color32& colorBottom) const;
  static void GetSkyColorsForDistricts(const GlobeDistrict& centre, const GlobeDistrict& neighbour,
                                       float dayToNightLerp, float progress, Color32& colorTop, Color32& colorBottom);
  float GetNormalizedYForPositionOnSky(float worldPosY) const;
  int VertexCountEdge() const { return vertexCountEdge; }
  const std::vector<Vector3>& Vertices() const { return vertices; }
  const std::vector<int>& Triangles() const { return tris; }

  void BuildMesh();
  /// The colours of its vertices as they follow the districts' sky, and as drawn.
  const std::vector<Color32>& FollowedColors() const { return vertexColors; }
  const std::vector<Color32>& ShownColors() const { return shownColors; }

 protected:
  void Start() override;
  void ManagedLateUpdate() override;
  void OnEnable() override;

 private:
  void ShowColors();

  Ref<Sun> SunInScene;
  Ref<Mesh> mesh;
  int vertexCountEdge = 0;
  int vertexCountTotal = 0;
  std::vector<Vector3> vertices;
  std::vector<Vector2> uvs;
  std::vector<int> tris;
  std::vector<Color32> vertexColors;
  /// As drawn: each over the colour that the camera clears to, since the sky lies behind all else and is drawn first,
  /// without blending, a whole-screen blend being the dearest thing that a software driver draws.
  std::vector<Color32> shownColors;
  float vertexLowestY = 10000;
  float vertexHighestY = -10000;
};

class GlobeMapScroller;

/// Lets clouds drift in over the globe from the side it turns away from, each at a made-up distance: higher or
/// lower, larger or smaller, slower or faster, and paler with the sky.
class GlobeMapCloudController : public Behaviour {
 public:
  static constexpr float VISIBLE_AREA_RADIUS = 41.2f;
  static constexpr float VISIBLE_AREA_EDGE_DISTANCE_TO_SPAWN_AT = 0.1f;

  struct FakeDistanceSettings {
    float LocalPosY = 0;
    float Scale = 1;
    float ScrollSpeedMod = 1;
    float Probability = 0.1f;
    float Whiteness = 1;
  };

  struct Cloud {
    Ref<GameObject> Transform;
    Ref<SvgMeshInterface> SVGMeshInterface;
    FakeDistanceSettings Settings;
  };

  Ref<GlobeMapScroller> scroller;
  float trySpawnInterval = 1;
  List<FakeDistanceSettings> distanceVariations;

  /// Picks the first variation whose threshold reaches `r`.
  const FakeDistanceSettings& PickSettings(float r) const;

 protected:
  void OnValidate() override;
  void Awake() override;

 private:
  void LateUpdate() override;
  void Spawn(float movement);
  void ReturnToPool(int index);
  void ColorCloud(const Cloud& cloud);

  List<Ref<GameObject>> availableCloudObjects;
  List<Cloud> cloudsInUse;
  float nextSpawnCheckTime = 0;
};

}  // namespace kivo
