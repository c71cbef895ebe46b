/*
 * Keeps bundles, a gradient table and the current mesh in one context, and offers free functions
 * that fill and read it. Slots are created first, then bundles are loaded into them, and a
 * conversion turns one graphic into the current mesh. The counts tell a caller how large its
 * buffers must be for the queries that copy the mesh out. The UV functions work on the caller's
 * own buffers and take just the gradient rows from the context.
 */
#include "engine/vector/vector_library.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "engine/vector/bundle.h"
#include "engine/vector/gradient_atlas.h"
#include "engine/vector/tessellator.h"

namespace kivo {

namespace {

// Colours run parallel to vertices, and indices come in threes, one triangle each. The other
// vectors hold one entry for each shape, except gradient_parameters, which holds a run of them.
// Append extends them all together.
struct CurrentMesh {
  std::vector<Vector3> vertices;
  std::vector<Color32> colors;
  std::vector<int> indices;
  std::vector<int> first_vertices;
  std::vector<int> first_indices;
  std::vector<uint8_t> user_types;
  std::vector<uint32_t> gradient_hashes;
  std::vector<uint8_t> gradient_types;
  std::vector<float> gradient_parameters;
};

// An empty optional is a slot that exists but holds no bundle.
struct Context {
  std::vector<std::optional<svg::Bundle>> slots;
  svg::GradientTable gradients;
  CurrentMesh mesh;
};

Context context;

// True says only that the slot exists; whether it holds a bundle is a separate test. The signed
// size keeps the comparison right for int.
bool HasSlot(int slot) { return slot >= 0 && slot < std::ssize(context.slots); }

// Whatever is neither linear nor radial counts as solid. A translucent radial paint gives 'R'.
uint8_t GradientType(const svg::Paint& paint) {
  const char letter = paint.kind == svg::PaintKind::Linear ? 'l' : paint.kind == svg::PaintKind::Radial ? 'r' : 's';
  return static_cast<uint8_t>(paint.translucent ? std::toupper(letter) : letter);
}

// Joins one shape to the mesh. Its indices count from its own first vertex, so they are shifted:
// after 4 vertices, the triangle 0, 1, 2 becomes 4, 5, 6. A shape without triangles still gets its
// entries, which keeps the others at their shape's index.
void Append(CurrentMesh& mesh, const svg::Shape& shape, const svg::ShapeMesh& triangles, float z) {
  const int first_vertex = static_cast<int>(mesh.vertices.size());
  mesh.first_vertices.push_back(first_vertex);
  mesh.first_indices.push_back(static_cast<int>(mesh.indices.size()));
  for (const Vector2 vertex : triangles.vertices) mesh.vertices.emplace_back(vertex.x, vertex.y, z);
  for (const int index : triangles.indices) mesh.indices.push_back(first_vertex + index);
  // Only the newly added places take this colour, so this must follow the vertices and happen once
  // for each shape.
  mesh.colors.resize(mesh.vertices.size(), shape.paint.color);
  mesh.user_types.push_back(shape.user_type);
  mesh.gradient_hashes.push_back(shape.paint.gradient_hash);
  mesh.gradient_types.push_back(GradientType(shape.paint));
  std::ranges::copy(shape.paint.parameters, std::back_inserter(mesh.gradient_parameters));
}

template <class T>
void CopyOut(const std::vector<T>& values, std::span<T> out) {
  // Tested before anything is written. A longer buffer is accepted, and its tail is left as it
  // was.
  if (out.size() < values.size()) throw std::length_error("The buffer is too short for the current mesh");
  std::ranges::copy(values, out.begin());
}

void FillUVs(int start, int end, std::span<const Vector3> vertices, std::span<Vector2> uvs, std::span<Vector2> offsets,
             const svg::Affine& to_gradient, Vector2 offset) {
  // cmp_greater compares by true value; a plain comparison would turn a negative end into a huge
  // unsigned number. An end at or before start passes and fills nothing.
  if (start < 0 || std::cmp_greater(end, std::min({vertices.size(), uvs.size(), offsets.size()}))) {
    throw std::length_error("The shape's vertices lie outside the buffers");
  }
  for (int i = start; i < end; ++i) {
    const Vector2 uv = to_gradient({vertices[i].x, vertices[i].y});
    // Dividing by a zero length leaves infinities or NaN, and either one makes the sum not finite.
    // The substitute (1, 0) is the far end of the gradient.
    uvs[i] = std::isfinite(uv.x + uv.y) ? uv : Vector2{1, 0};
    offsets[i] = offset;
  }
}

}  // namespace

// A negative count gives no slots. Bundles already loaded are dropped.
void KivoSVGRuntime_CreateBundleSlots(int bundleSlotCount) {
  context.slots.assign(std::max(bundleSlotCount, 0), std::nullopt);
}

// The right side is evaluated first, so a bundle that raises never reaches the slot. at() refuses
// a negative index too, since it becomes a huge unsigned one.
void KivoSVGRuntime_LoadBundleToSlotFromBuffer(int slotIndex, std::string_view buffer) {
  context.slots.at(slotIndex) = svg::Bundle(std::string(buffer));
}

void KivoSVGRuntime_LoadBundleToSlot(int slotIndex, const std::filesystem::path& svgBinaryPath) {
  context.slots.at(slotIndex) = svg::Bundle::Map(svgBinaryPath);
}

// Unlike loading, this quietly ignores a slot that does not exist.
void KivoSVGRuntime_UnloadBundleInSlot(int slotIndex) {
  if (HasSlot(slotIndex)) context.slots[slotIndex].reset();
}

// Slots must be created again before another bundle can be loaded.
void KivoSVGRuntime_FreeContext() { context = {}; }

void KivoSVGRuntime_LoadGradientInfo(std::string_view buffer) { context.gradients = svg::GradientTable(buffer); }

bool KivoSVGRuntime_HasGraphic(int slotIndex, uint32_t filenameCRC32) {
  return HasSlot(slotIndex) && context.slots[slotIndex] && context.slots[slotIndex]->Contains(filenameCRC32);
}

bool KivoSVGRuntime_ConvertToMeshFromBundle(int slotIndex, uint32_t filenameCRC32, float tolerance, float zOffset) {
  // Cleared before the first test, so each return of false leaves an empty mesh.
  context.mesh = {};
  // Written as a negation so that a NaN tolerance is refused as well.
  if (!HasSlot(slotIndex) || !context.slots[slotIndex] || !(tolerance > 0)) return false;
  const std::optional<svg::Drawing> drawing = context.slots[slotIndex]->Find(filenameCRC32);
  if (!drawing || drawing->size() > kMaxGraphicShapes) return false;

  const std::vector<svg::ShapeMesh> shapes = svg::Tessellate(*drawing, tolerance);
  // Built apart and moved into the context only after the triangle limit is met. That count is
  // known only once the shapes are tessellated, while the shape limit is tested before the work.
  CurrentMesh mesh;
  for (size_t i = 0; i < shapes.size(); ++i) Append(mesh, (*drawing)[i], shapes[i], -static_cast<float>(i) * zOffset);
  if (mesh.indices.size() / 3 > kMaxGraphicTriangles) return false;
  context.mesh = std::move(mesh);
  return true;
}

int KivoSVGRuntime_NumberOfVertices() { return static_cast<int>(context.mesh.vertices.size()); }
int KivoSVGRuntime_NumberOfTriangles() { return static_cast<int>(context.mesh.indices.size() / 3); }
// user_types has one entry for each shape, even an empty one.
int KivoSVGRuntime_NumberOfShapes() { return static_cast<int>(context.mesh.user_types.size()); }

void KivoSVGRuntime_GetVerticesAndTriangles(std::span<Vector3> verticesOut, std::span<int> trianglesOut) {
  CopyOut(context.mesh.vertices, verticesOut);
  CopyOut(context.mesh.indices, trianglesOut);
}

void KivoSVGRuntime_GetVertexColors(std::span<Color32> colorsOut) { CopyOut(context.mesh.colors, colorsOut); }

void KivoSVGRuntime_GetShapeUserTypes(std::span<uint8_t> userTypesOut) {
  CopyOut(context.mesh.user_types, userTypesOut);
}

// Only starts are given: a shape ends where the next begins, and the last one at the mesh's total.
void KivoSVGRuntime_GetShapeIndices(std::span<int> shapeIndicesOut, std::span<int> shapeTriangleIndicesOut) {
  CopyOut(context.mesh.first_vertices, shapeIndicesOut);
  CopyOut(context.mesh.first_indices, shapeTriangleIndicesOut);
}

void KivoSVGRuntime_GetGradientData(std::span<uint32_t> gradientHashesOut, std::span<uint8_t> gradientTypesOut,
                                    std::span<float> gradientParametersOut) {
  CopyOut(context.mesh.gradient_hashes, gradientHashesOut);
  CopyOut(context.mesh.gradient_types, gradientTypesOut);
  CopyOut(context.mesh.gradient_parameters, gradientParametersOut);
}

void KivoSVGRuntime_CalculateLinearUV(int shapeIndexStart, int shapeIndexEnd, std::span<const Vector3> vertices,
                                      std::span<Vector2> uvOut, std::span<Vector2> uvOffsetOut, uint32_t gradient_hash,
                                      float startX, float startY, float gradLength, float gradDirX, float gradDirY) {
  // Projects the way from the start point onto the direction and divides by the length. With start
  // (10, 0), length 20 and direction (1, 0), the point (15, 7) gives 5 / 20 = 0.25. The direction
  // is expected to have length 1.
  const svg::Affine along{gradDirX / gradLength, 0, gradDirY / gradLength, 0, 0, 0};
  FillUVs(shapeIndexStart, shapeIndexEnd, vertices, uvOut, uvOffsetOut,
          along * svg::Affine::Translation(-startX, -startY), {context.gradients.RowOf(gradient_hash), 0});
}

void KivoSVGRuntime_CalculateRadialUV(int shapeIndexStart, int shapeIndexEnd, std::span<const Vector3> vertices,
                                      std::span<Vector2> uvOut, std::span<Vector2> uvOffsetOut, uint32_t gradient_hash,
                                      float startX, float startY, float x0, float x1, float x2, float x3) {
  // With (dx, dy) measured from the start point, uv is (x0 * dx + x2 * dy, x1 * dx + x3 * dy). If
  // x0 and x3 are 0.1 and the others 0, a point 10 units away lands on the unit circle.
  FillUVs(shapeIndexStart, shapeIndexEnd, vertices, uvOut, uvOffsetOut,
          svg::Affine{x0, x1, x2, x3, 0, 0} * svg::Affine::Translation(-startX, -startY),
          {context.gradients.RowOf(gradient_hash), 1});
}

}  // namespace kivo
