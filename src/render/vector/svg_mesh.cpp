#include "render/vector/svg_mesh.h"

#include <array>
#include <cctype>

#include "engine/data/resources.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/texture.h"
#include "engine/vector/vector_library.h"
#include "render/vector/svg_runtime.h"

namespace kivo {
namespace {

constexpr int GRADIENT_PARAMETER_COUNT = 6;

/// A radial shape and a translucent linear one carry the same value.
enum SubmeshAttribuets { TRANSPARENT = 1, GRADIENT = 2, RADIAL = 3 };

/// What the shapes of one submesh share: how they are painted, and their user type.
struct SubmeshPaint {
  int attributes = 0;
  /// Zero unless they have a gradient.
  uint32_t gradientHash = 0;
  uint8_t userType = 0;

  bool operator==(const SubmeshPaint&) const = default;
};

struct SubmeshData {
  SubmeshPaint paint;
  Ref<Material> material;
  std::vector<uint16_t> shapeBuffer;
};

/// In the order of GetCorrectMaterial's index.
constexpr std::array kBaseMaterialNames = {
    "svg_vertex",   "svg_vertex_transparent",   "svg_vertex_masked",   "svg_vertex_transparent_masked",
    "svg_gradient", "svg_gradient_transparent", "svg_gradient_masked", "svg_gradient_transparent_masked"};
std::array<Ref<Material>, kBaseMaterialNames.size()> base_materials;

bool IsTranslucent(uint8_t letter) { return std::isupper(letter); }
bool IsRadial(uint8_t letter) { return std::tolower(letter) == 'r'; }
bool IsLinear(uint8_t letter) { return std::tolower(letter) == 'l'; }
bool IsSolid(uint8_t letter) { return std::tolower(letter) == 's'; }

}  // namespace

/// The work buffers, which all builds share.
struct SVGMesh::Build {
  std::span<const int> TrianglesOf(int shape) const {
    return {&TriangleBuffer[ShapeTriangleIndicesBuffer[shape]], &TriangleBuffer[ShapeTriangleIndicesBuffer[shape + 1]]};
  }

  int shape_count = 0;
  std::vector<Vector3> vertices;
  std::vector<Color32> colors;
  std::vector<Vector2> uv;
  std::vector<Vector2> uv_offset;
  std::array<int, 3 * kMaxGraphicTriangles + 1> TriangleBuffer{};
  /// One more entry ends the last shape.
  std::array<int, kMaxGraphicShapes + 1> ShapeIndicesBuffer{};
  std::array<int, kMaxGraphicShapes + 1> ShapeTriangleIndicesBuffer{};
  std::array<uint8_t, kMaxGraphicShapes> UserTypeBuffer{};
  std::array<uint32_t, kMaxGraphicShapes> GradientHashesBuffer{};
  std::array<uint8_t, kMaxGraphicShapes> GradientTypesBuffer{};
  std::array<float, GRADIENT_PARAMETER_COUNT * kMaxGraphicShapes> GradientParameterBuffer{};
  /// Pooled: only the first `currentSubmeshCount` belong to this build.
  List<SubmeshData> SubmeshDataBuffer;
};

void SVGMesh::GlobalInit() {
  static bool _globalInit = false;
  if (std::exchange(_globalInit, true)) return;
  for (size_t i = 0; i < base_materials.size(); ++i) {
    base_materials[i] = Resources::Load<Material>(fmt::format("Materials/{}", kBaseMaterialNames[i]));
  }
  const Ref<Texture> atlas = Resources::Load<Texture>("Gradients/gradients");
  for (const Ref<Material>& material : std::span(base_materials).last(4)) {
    if (material) material->SetMainTexture(atlas);
  }
  SVGRuntime::LoadGradientInfo();
}

Ref<Material> SVGMesh::GetCorrectMaterial(bool hasGradient, bool isTransparent, bool isMasked) {
  return base_materials[hasGradient * 4 + isMasked * 2 + isTransparent];
}

SVGMesh::SVGMesh(const std::string& bundleName, uint32_t filename32, SVGToleranceLevel toleranceLevel, bool isMasked,
                 Ref<Material> materialOverride)
    : m_filename32(filename32),
      m_isMasked(isMasked),
      m_materialOverride(std::move(materialOverride)),
      m_mesh(MakeAsset<kivo::Mesh>()) {
  GlobalInit();
  SVGRuntime::LoadBundle(bundleName);
  CreateMeshFromSVG(bundleName, toleranceLevel);
}

void SVGMesh::CreateMeshFromSVG(const std::string& bundleName, SVGToleranceLevel toleranceLevel) {
  if (!SVGRuntime::ConvertToMeshFromBundle(bundleName, m_filename32, toleranceLevel)) {
    Raise("Error! -1- Failed to create mesh! ({0}_{1:08x} : {1}) ", bundleName, m_filename32);
  }
  static Build build;
  m_numVertices = SVGRuntime::NumberOfVertices();
  m_numTriangles = SVGRuntime::NumberOfTriangles();
  build.vertices.resize(m_numVertices);
  build.colors.resize(m_numVertices);
  SVGRuntime::GetVerticesAndTriangles(build.vertices, build.TriangleBuffer);
  SVGRuntime::GetVertexColors(build.colors);
  build.shape_count = SVGRuntime::NumberOfShapes();
  if (build.shape_count == 0) return Log::Error("Error! -2- Mesh is empty! ({}_{:08x})", bundleName, m_filename32);

  m_mesh->SetVertices(build.vertices);
  m_mesh->SetColors(build.colors);
  SVGRuntime::GetShapeUserTypes(build.UserTypeBuffer);
  SVGRuntime::GetShapeIndices(build.ShapeIndicesBuffer, build.ShapeTriangleIndicesBuffer);
  SVGRuntime::GetGradientData(build.GradientHashesBuffer, build.GradientTypesBuffer, build.GradientParameterBuffer);
  build.ShapeIndicesBuffer[build.shape_count] = m_numVertices;
  build.ShapeTriangleIndicesBuffer[build.shape_count] = 3 * m_numTriangles;
  SetupSubmeshes(build);
  SetupMaterialsAndTriangles(build);
}

void SVGMesh::SetupSubmeshes(Build& build) {
  build.uv.clear();
  build.uv_offset.clear();
  bool lastTranslucentHadGradient = false;
  for (int shape = 0; shape < build.shape_count; ++shape) {
    if (build.TrianglesOf(shape).empty() || build.ShapeIndicesBuffer[shape] == build.ShapeIndicesBuffer[shape + 1])
      continue;
    const uint8_t letter = build.GradientTypesBuffer[shape];
    const bool translucent = IsTranslucent(letter);
    const bool hasGradient = !IsSolid(letter);
    if (hasGradient) SetupGradientUVs(build, shape);
    const int attributes = IsRadial(letter) ? RADIAL : (hasGradient ? GRADIENT : 0) | (translucent ? TRANSPARENT : 0);

    // Translucent shapes must keep their order, so one of the other kind never joins an earlier submesh.
    const bool may_merge = !translucent || lastTranslucentHadGradient == hasGradient;
    if (translucent) lastTranslucentHadGradient = hasGradient;
    const SubmeshPaint paint{attributes, hasGradient ? build.GradientHashesBuffer[shape] : 0,
                             build.UserTypeBuffer[shape]};
    int index = may_merge ? currentSubmeshCount - 1 : -1;
    while (index >= 0 && !(build.SubmeshDataBuffer[index].paint == paint)) --index;
    if (index < 0) {
      index = currentSubmeshCount++;
      if (index == build.SubmeshDataBuffer.Count()) build.SubmeshDataBuffer.emplace_back();
      SubmeshData& opened = build.SubmeshDataBuffer[index];
      opened.paint = paint;
      opened.material =
          m_materialOverride ? m_materialOverride : GetCorrectMaterial(hasGradient, translucent, m_isMasked);
      opened.shapeBuffer.clear();
      if (hasGradient && !opened.material) Log::Error("Found null gradient material for ({:08x})", m_filename32);
    }
    build.SubmeshDataBuffer[index].shapeBuffer.push_back(shape);
  }
  m_mesh->SetUv(build.uv);
  m_mesh->SetUv2(build.uv_offset);
}

void SVGMesh::SetupGradientUVs(Build& build, int shape) {
  build.uv.resize(m_numVertices);
  build.uv_offset.resize(m_numVertices);
  const auto p = std::span(build.GradientParameterBuffer).subspan(GRADIENT_PARAMETER_COUNT * shape);
  const int first = build.ShapeIndicesBuffer[shape];
  const int end = build.ShapeIndicesBuffer[shape + 1];
  const uint32_t hash = build.GradientHashesBuffer[shape];
  const uint8_t letter = build.GradientTypesBuffer[shape];
  if (IsRadial(letter)) {
    return SVGRuntime::CalculateRadialUV(first, end, build.vertices, build.uv, build.uv_offset, hash, p[0], p[1], p[2],
                                         p[3], p[4], p[5]);
  }
  // The library knows no gradient but these two.
  if (!IsLinear(letter)) return;
  const Vector2 along(p[2] - p[0], p[3] - p[1]);
  const float length = along.Length();
  if (length > 0) {
    const Vector2 direction = along / length;
    return SVGRuntime::CalculateLinearUV(first, end, build.vertices, build.uv, build.uv_offset, hash, p[0], p[1],
                                         length, direction.x, direction.y);
  }
  // A gradient that starts and ends at one point is painted in its last colour, as SVG paints it, rather than
  // handing the library a division by zero. The library still places the shape on the gradient's row.
  SVGRuntime::CalculateLinearUV(first, end, build.vertices, build.uv, build.uv_offset, hash, p[0], p[1], 1, 0, 0);
  for (int i = first; i < end; ++i) build.uv[i] = {1, 0};
}

void SVGMesh::SetupMaterialsAndTriangles(Build& build) {
  static List<int> indices;
  m_mesh->SetSubmeshCount(currentSubmeshCount);
  for (int index = 0; index < currentSubmeshCount; ++index) {
    SubmeshData& submesh = build.SubmeshDataBuffer[index];
    indices.clear();
    for (const int shape : submesh.shapeBuffer) indices.AddAll(build.TrianglesOf(shape));
    m_mesh->SetTriangles(indices, index);
    m_materials.Add(std::exchange(submesh.material, nullptr));
    m_userType.Add(submesh.paint.userType);
  }
}

void SVGMesh::Unload() {
  if (std::exchange(m_filename32, 0) == 0) return;
  m_materials.clear();
  DestroyImmediate(std::exchange(m_mesh, nullptr));
}

}  // namespace kivo
