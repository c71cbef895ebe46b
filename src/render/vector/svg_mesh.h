#pragma once

#include <cstdint>

#include "render/vector/svg_hardware_settings.h"

namespace kivo {

class Material;
class Mesh;

/// One graphic as a mesh, with a submesh for each kind of paint and each user type.
class SVGMesh {
 public:
  /// Raises when the graphic cannot be converted.
  SVGMesh(const std::string& bundleName, uint32_t filename32, SVGToleranceLevel toleranceLevel, bool isMasked,
          Ref<Material> materialOverride);

  static void GlobalInit();
  static Ref<Material> GetCorrectMaterial(bool hasGradient, bool isTransparent, bool isMasked);

  void Unload();

  /// One for each submesh.
  const List<Ref<Material>>& Materials() const { return m_materials; }
  const List<uint8_t>& UserTypes() const { return m_userType; }
  /// None once unloaded.
  const Ref<class Mesh>& Mesh() const { return m_mesh; }

 private:
  struct Build;

  void CreateMeshFromSVG(const std::string& bundleName, SVGToleranceLevel toleranceLevel);
  void SetupSubmeshes(Build& build);
  void SetupGradientUVs(Build& build, int shape);
  void SetupMaterialsAndTriangles(Build& build);

  uint32_t m_filename32;
  bool m_isMasked;
  Ref<Material> m_materialOverride;
  Ref<kivo::Mesh> m_mesh;
  List<Ref<Material>> m_materials;
  List<uint8_t> m_userType;
  int m_numVertices = 0;
  int m_numTriangles = 0;
  int currentSubmeshCount = 0;
};

}  // namespace kivo
