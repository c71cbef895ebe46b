#include "render/vector/svg_runtime.h"

#include <system_error>

#include "engine/data/resources.h"
#include "engine/storage/files.h"
#include "engine/storage/paths.h"
#include "engine/vector/vector_library.h"

namespace kivo {
namespace {

Path BundleFile(const std::string& bundleName) { return Paths::Content() / (bundleName + ".svgbundle"); }

}  // namespace

void SVGRuntime::CreateSlots() {
  if (!_bundleSlots.empty()) return;
  KivoSVGRuntime_CreateBundleSlots(BundleSlotCount);
  _bundleSlots.resize(BundleSlotCount);
}

int SVGRuntime::SlotOf(std::string_view bundleName) {
  if (!GetBundleSlot) Raise("No rule for bundle slots is installed");
  return GetBundleSlot(bundleName);
}

void SVGRuntime::LoadBundle(const std::string& bundleName) {
  CreateSlots();
  if (GetBundleSlot && _bundleSlots[SlotOf(bundleName)] != bundleName) LoadBundleAndroid(bundleName);
}

void SVGRuntime::LoadBundleAndroid(const std::string& bundleName) {
  CreateSlots();
  const int slot = SlotOf(bundleName);
  if (_bundleSlots[slot] == bundleName) return;
  try {
    KivoSVGRuntime_LoadBundleToSlot(slot, BundleFile(bundleName));
  } catch (const std::system_error&) {
    return Log::Error("Cannot read {}", BundleFile(bundleName).string());
  }
  _bundleSlots[slot] = bundleName;
}

void SVGRuntime::UnloadBundleInSlot(int slotIndex) {
  KivoSVGRuntime_UnloadBundleInSlot(slotIndex);
  _bundleSlots[slotIndex].clear();
}

void SVGRuntime::LoadGradientInfo() {
  const std::optional<std::string> table = Resources::ReadBytes("Gradients/gradient_info");
  if (!table) return Log::Warning("gradient_info file not found!");
  KivoSVGRuntime_LoadGradientInfo(*table);
}

std::optional<bool> SVGRuntime::HasGraphic(const std::string& bundleName, uint32_t filenameCRC32) {
  if (!_bundleSlots.Contains(bundleName) && !Files::Exists(BundleFile(bundleName))) return std::nullopt;
  LoadBundle(bundleName);
  return KivoSVGRuntime_HasGraphic(SlotOf(bundleName), filenameCRC32);
}

bool SVGRuntime::ConvertToMeshFromBundle(std::string_view bundleName, uint32_t filenameCRC32,
                                         SVGToleranceLevel toleranceLevel) {
  return KivoSVGRuntime_ConvertToMeshFromBundle(SlotOf(bundleName), filenameCRC32, GetToleranceForLevel(toleranceLevel),
                                                ZOffset());
}

int SVGRuntime::NumberOfVertices() { return KivoSVGRuntime_NumberOfVertices(); }
int SVGRuntime::NumberOfTriangles() { return KivoSVGRuntime_NumberOfTriangles(); }
int SVGRuntime::NumberOfShapes() { return KivoSVGRuntime_NumberOfShapes(); }

void SVGRuntime::GetVerticesAndTriangles(std::span<Vector3> verticesOut, std::span<int> trianglesOut) {
  KivoSVGRuntime_GetVerticesAndTriangles(verticesOut, trianglesOut);
}

void SVGRuntime::GetVertexColors(std::span<Color32> colorsOut) { KivoSVGRuntime_GetVertexColors(colorsOut); }

void SVGRuntime::GetShapeUserTypes(std::span<uint8_t> userTypesOut) { KivoSVGRuntime_GetShapeUserTypes(userTypesOut); }

void SVGRuntime::GetShapeIndices(std::span<int> shapeIndicesOut, std::span<int> shapeTriangleIndicesOut) {
  KivoSVGRuntime_GetShapeIndices(shapeIndicesOut, shapeTriangleIndicesOut);
}

void SVGRuntime::GetGradientData(std::span<uint32_t> gradientHashes, std::span<uint8_t> gradientTypes,
                                 std::span<float> gradientParameters) {
  KivoSVGRuntime_GetGradientData(gradientHashes, gradientTypes, gradientParameters);
}

void SVGRuntime::CalculateLinearUV(int shapeIndexStart, int shapeIndexEnd, std::span<const Vector3> vertices,
                                   std::span<Vector2> uvOut, std::span<Vector2> uvOffsetOut, uint32_t gradient_hash,
                                   float startX, float startY, float gradLength, float gradDirX, float gradDirY) {
  KivoSVGRuntime_CalculateLinearUV(shapeIndexStart, shapeIndexEnd, vertices, uvOut, uvOffsetOut, gradient_hash, startX,
                                   startY, gradLength, gradDirX, gradDirY);
}

void SVGRuntime::CalculateRadialUV(int shapeIndexStart, int shapeIndexEnd, std::span<const Vector3> vertices,
                                   std::span<Vector2> uvOut, std::span<Vector2> uvOffsetOut, uint32_t gradient_hash,
                                   float startX, float startY, float x0, float x1, float x2, float x3) {
  KivoSVGRuntime_CalculateRadialUV(shapeIndexStart, shapeIndexEnd, vertices, uvOut, uvOffsetOut, gradient_hash, startX,
                                   startY, x0, x1, x2, x3);
}

const SVGHardwareSettings& SVGRuntime::HardwareSettings() {
  if (!_hardwareSettings) _hardwareSettings = Resources::Load<SVGHardwareSettings>("SVGHardwareSettings");
  if (!_hardwareSettings) _hardwareSettings = MakeAsset<SVGHardwareSettings>();
  return *_hardwareSettings;
}

const SVGHardwareSettings::Setting& SVGRuntime::SelectedHardwareSetting() {
  return HardwareSettings().hardware[_selectedHardwareSetting];
}

}  // namespace kivo
