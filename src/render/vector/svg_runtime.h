#pragma once

#include <optional>
#include <span>

#include "engine/math/color.h"
#include "render/vector/svg_hardware_settings.h"

namespace kivo {

/// The game's bridge to the vector library: which bundle sits in which slot, and the conversion of one graphic.
class SVGRuntime {
 public:
  using GetBundleSlotCallback = int (*)(std::string_view bundleName);

  static inline GetBundleSlotCallback GetBundleSlot = nullptr;
  static inline int BundleSlotCount = 1;

  /// Reads the file only when the bundle is not in its slot.
  static void LoadBundle(const std::string& bundleName);
  static void LoadBundleAndroid(const std::string& bundleName);
  static void UnloadBundleInSlot(int slotIndex);
  static void LoadGradientInfo();
  /// Raises without a slot rule.
  static int SlotOf(std::string_view bundleName);
  /// None when the package has no such bundle.
  static std::optional<bool> HasGraphic(const std::string& bundleName, uint32_t filenameCRC32);

  /// The queries below read the result of the last conversion.
  static bool ConvertToMeshFromBundle(std::string_view bundleName, uint32_t filenameCRC32,
                                      SVGToleranceLevel toleranceLevel);
  static int NumberOfVertices();
  static int NumberOfTriangles();
  static int NumberOfShapes();
  static void GetVerticesAndTriangles(std::span<Vector3> verticesOut, std::span<int> trianglesOut);
  static void GetVertexColors(std::span<Color32> colorsOut);
  static void GetShapeUserTypes(std::span<uint8_t> userTypesOut);
  static void GetShapeIndices(std::span<int> shapeIndicesOut, std::span<int> shapeTriangleIndicesOut);
  static void GetGradientData(std::span<uint32_t> gradientHashes, std::span<uint8_t> gradientTypes,
                              std::span<float> gradientParameters);
  static void CalculateLinearUV(int shapeIndexStart, int shapeIndexEnd, std::span<const Vector3> vertices,
                                std::span<Vector2> uvOut, std::span<Vector2> uvOffsetOut, uint32_t gradient_hash,
                                float startX, float startY, float gradLength, float gradDirX, float gradDirY);
  static void CalculateRadialUV(int shapeIndexStart, int shapeIndexEnd, std::span<const Vector3> vertices,
                                std::span<Vector2> uvOut, std::span<Vector2> uvOffsetOut, uint32_t gradient_hash,
                                float startX, float startY, float x0, float x1, float x2, float x3);

  static const SVGHardwareSettings& HardwareSettings();
  static const SVGHardwareSettings::Setting& SelectedHardwareSetting();
  static float ZOffset() { return HardwareSettings().zOffset; }
  static float GetToleranceForLevel(SVGToleranceLevel level) {
    return SelectedHardwareSetting().GetToleranceForLevel(level);
  }

 private:
  static void CreateSlots();

  static constexpr int _selectedHardwareSetting = 1;
  static inline Ref<SVGHardwareSettings> _hardwareSettings;
  static inline List<std::string> _bundleSlots;
};

}  // namespace kivo
