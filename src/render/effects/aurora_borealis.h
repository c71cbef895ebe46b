#pragma once

#include "engine/math/color.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class Material;
class MeshFilter;
class MeshRenderer;

/// A ribbon of northern lights that waves in the night sky.
class AuroraBorealis : public Behaviour {
 public:
  /// One segment of a ribbon of three edges: its two columns of vertices, and the indices of its four triangles.
  static constexpr int VERTICES_PER_SEGMENT = 6;
  static constexpr int TRI_POINTS_PER_SEGMENT = 12;

  /// One row of the ribbon, from 0 at its top to 1 at its bottom.
  struct HorizontalEdge {
    float PositionYMesh = 0;
    Color32 Color;
  };

  Ref<Material> material;
  /// A segment's width and a row's height.
  Vector2 size = Vector2::One();
  float alphaMod = 1;
  int edgeVerticalCount = 2;
  List<HorizontalEdge> edgesHorizontal;
  float speed = 1;
  float strength = 1;
  float frequency = 0.2f;
  float noiseFactor = 0.035f;
  float bendFactor = 0.5f;
  float upwardPullTolerance = 0.2f;
  float upwardPullStrength = 0.1f;
  bool useGlobeMapCurvature = false;

  static void ToggleAuroraRenderers(bool enable);
  static void SetGlobalAlphaMod(float newGlobalAlphaMod);

  void GenerateMesh();
  void UpdateShaderVariables();
  int GetVertexCountTotal() const { return edgeVerticalCount * edgesHorizontal.Count(); }
  void SpreadHorizontalEdgesEvenly();

 protected:
  void Awake() override { UpdateShaderVariables(); }
  void OnEnable() override;
  void Start() override { GenerateMesh(); }

 private:
  static inline List<Ref<MeshRenderer>> auroraRenderers;
  Ref<MeshRenderer> meshRenderer;
  Ref<MeshFilter> meshFilter;
};

}  // namespace kivo
