#pragma once

// The vector library: bundles in numbered slots, and one current mesh that each conversion replaces.
// Main thread only. It copies what it keeps, and a buffer that is too short for a query raises std::length_error.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace kivo {

/// A conversion that would exceed these fails.
inline constexpr int kMaxGraphicTriangles = 65000;
inline constexpr int kMaxGraphicShapes = 4000;

/// Replaces all slots by this many empty ones.
void KivoSVGRuntime_CreateBundleSlots(int bundleSlotCount);
/// A damaged bundle or a slot that does not exist raises, and the slots stay as they were.
void KivoSVGRuntime_LoadBundleToSlotFromBuffer(int slotIndex, std::string_view buffer);
void KivoSVGRuntime_LoadBundleToSlot(int slotIndex, const std::filesystem::path& svgBinaryPath);
void KivoSVGRuntime_UnloadBundleInSlot(int slotIndex);
/// Forgets the slots, the gradient table and the current mesh.
void KivoSVGRuntime_FreeContext();
void KivoSVGRuntime_LoadGradientInfo(std::string_view buffer);

bool KivoSVGRuntime_HasGraphic(int slotIndex, uint32_t filenameCRC32);

/// The mesh is in world units with y up, within `tolerance` of the true curves; shape i lies at z = -i * zOffset.
/// False, with an empty current mesh, if there is no such slot or graphic, or the graphic is too large.
bool KivoSVGRuntime_ConvertToMeshFromBundle(int slotIndex, uint32_t filenameCRC32, float tolerance, float zOffset);

int KivoSVGRuntime_NumberOfVertices();
int KivoSVGRuntime_NumberOfTriangles();
int KivoSVGRuntime_NumberOfShapes();
void KivoSVGRuntime_GetVerticesAndTriangles(std::span<Vector3> verticesOut, std::span<int> trianglesOut);
void KivoSVGRuntime_GetVertexColors(std::span<Color32> colorsOut);
void KivoSVGRuntime_GetShapeUserTypes(std::span<uint8_t> userTypesOut);
/// Each shape's first vertex, and the position of its first triangle index.
void KivoSVGRuntime_GetShapeIndices(std::span<int> shapeIndicesOut, std::span<int> shapeTriangleIndicesOut);
/// The types are 's'olid, 'l'inear and 'r'adial, in upper case when translucent. Each shape has six parameters.
void KivoSVGRuntime_GetGradientData(std::span<uint32_t> gradientHashesOut, std::span<uint8_t> gradientTypesOut,
                                    std::span<float> gradientParametersOut);

/// For the vertices from shapeIndexStart up to shapeIndexEnd: uv = (share of the way along the gradient, 0), and
/// uvOffset = (the gradient's row in the atlas, 0). A gradient without length shows its last colour.
void KivoSVGRuntime_CalculateLinearUV(int shapeIndexStart, int shapeIndexEnd, std::span<const Vector3> vertices,
                                      std::span<Vector2> uvOut, std::span<Vector2> uvOffsetOut, uint32_t gradient_hash,
                                      float startX, float startY, float gradLength, float gradDirX, float gradDirY);
/// Likewise, with uv = the place within the gradient's unit circle, and uvOffset = (row, 1).
void KivoSVGRuntime_CalculateRadialUV(int shapeIndexStart, int shapeIndexEnd, std::span<const Vector3> vertices,
                                      std::span<Vector2> uvOut, std::span<Vector2> uvOffsetOut, uint32_t gradient_hash,
                                      float startX, float startY, float x0, float x1, float x2, float x3);

}  // namespace kivo
