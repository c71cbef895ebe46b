#pragma once

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "engine/graphics/gl/name.h"
#include "engine/graphics/stamp.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/math/matrix.h"
#include "engine/scene/asset.h"

namespace kivo {

/// Coloured triangles, in submeshes that each take one material.
/// It needs no GL until it is drawn, and refilling it allocates nothing once it has had its size.
class Mesh : public Asset {
 public:
  /// A mesh let go without being destroyed is gone too: culling no longer reads what it kept of it.
  ~Mesh() override { ++destroyed_; }
  /// Where a submesh lies in the uploaded index buffer, and what sorting needs to know of it.
  struct Range {
    int First = 0;
    /// The same triangles with the nearest first, so that drawn opaque they leave hidden pixels unpainted.
    int FirstFromFront = 0;
    int Count = 0;
    Vector3 Center;
    bool Translucent = false;
    /// Where its stretches begin in `Stretches`, in either order; none for a small submesh.
    int FirstStretch = 0;
    int FirstStretchFromFront = 0;
    int StretchCount = 0;
  };
  /// Consecutive triangles of a large submesh in the uploaded index buffer, with the box around their vertices: a
  /// picture drawn only within a box needs only the stretches that reach into it, in their order.
  struct Stretch {
    int First = 0;
    int Count = 0;
    Vector3 Low;
    Vector3 High;

    /// The least and the greatest that the box reaches along one row of an affine transformation.
    std::pair<float, float> Along(const Matrix4& transform, int row) const {
      const Vector3 center = (Low + High) * 0.5f;
      const Vector3 extent = (High - Low) * 0.5f;
      const float middle = transform(row, 0) * center.x + transform(row, 1) * center.y + transform(row, 2) * center.z +
                           transform(row, 3);
      const float reach = std::abs(transform(row, 0)) * extent.x + std::abs(transform(row, 1)) * extent.y +
                          std::abs(transform(row, 2)) * extent.z;
      return {middle - reach, middle + reach};
    }
  };
  /// Triangles in each stretch but the last of a submesh.
  static constexpr int kStretchTriangles = 32;

  /// A square of side 1 around the origin, with texture coordinates from 0 to 1.
  static const Ref<Mesh>& Quad();
  Ref<Mesh> Clone() const;

  const List<Vector3>& Vertices() const { return vertices_; }
  const List<Color32>& Colors() const { return colors_; }
  const List<Vector2>& Uv() const { return uv_; }
  const List<Vector2>& Uv2() const { return uv2_; }
  const List<int>& Triangles(int submesh = 0) const;
  int VertexCount() const { return static_cast<int>(vertices_.size()); }
  int SubmeshCount() const { return static_cast<int>(submeshes_.size()); }

  /// Vertices without a colour are white, those without texture coordinates have (0, 0).
  void SetVertices(const std::vector<Vector3>& vertices);
  void SetColors(const std::vector<Color32>& colors);
  void SetFloatColors(const std::vector<Color>& colors);
  void SetUv(const std::vector<Vector2>& uv);
  void SetUv2(const std::vector<Vector2>& uv);
  /// Adds submeshes as needed. Raises for an index that is no vertex, so set the vertices first.
  void SetTriangles(const std::vector<int>& indices, int submesh = 0);
  void SetSubmeshCount(int count);

  /// Adds two triangles to the first submesh.
  void AddQuad(const Rect& area, const Rect& uv = {0, 0, 1, 1}, Color32 color = Color::White(), float z = 0);
  void Clear();

  /// Around the vertices; or what was set, until the vertices change or `RecalculateBounds` is called.
  const Bounds& GetBounds() const;
  void SetBounds(const Bounds& bounds) {
    bounds_ = bounds;
    ++bounds_generation_;
    ++bounds_changes_;
  }
  void RecalculateBounds() { ForgetBounds(); }
  /// Changes whenever the bounds may have.
  uint32_t BoundsGeneration() const { return bounds_generation_; }
  /// Asks the memory for what `BoundsGeneration` reads, as a hint: the mesh may be gone.
  void ReadAheadBounds() const { __builtin_prefetch(&bounds_generation_); }
  /// Only a hint to the memory: what adding a call of it reads, its fields first and then, once they are near, its
  /// uploaded ranges.
  void ReadAheadUpload(int stage) const {
    if (stage == 0) {
      __builtin_prefetch(&submeshes_);
      __builtin_prefetch(&ranges_);
    } else {
      __builtin_prefetch(ranges_.data());
    }
  }
  /// Changes whenever a mesh is destroyed.
  static uint32_t Destroyed() { return destroyed_; }
  /// Changes whenever the bounds of any mesh may have: while it stands, no mesh's `BoundsGeneration` moved.
  static uint32_t BoundsChanges() { return bounds_changes_; }

  /// For drawing: uploads what has changed, and tells where the submeshes lie.
  const std::vector<Range>& Upload();
  /// The triangles of a submesh as they are sent, in the plain order or with the nearest first, as vertex indices.
  /// False when it changed since it was uploaded, and so sends other triangles.
  bool SentTriangles(int submesh, bool from_front, std::vector<int>& into) const;
  /// The stretches of the large submeshes. Valid after `Upload`.
  const std::vector<Stretch>& Stretches() const { return stretches_; }
  unsigned VertexArray() { return vertex_array_.Get(); }
  /// Changes with every upload of other triangles, so that equal stamps draw the same. Valid after `Upload`.
  uint64_t Stamp() const { return stamp_; }
  /// Around the vertices as uploaded, whatever bounds were set. Valid after `Upload`.
  const Bounds& UploadedBounds() const { return uploaded_bounds_; }
  /// The corners of the convex outline around the uploaded vertices in the mesh's plane (their x and y), in turn:
  /// turned within the plane, a round thing covers far less than its turned bounds. Empty when the vertices changed
  /// since the upload. Valid after `Upload`.
  const std::vector<Vector2>& Outline() const;

 private:
  void OnValidate() override;
  void OnDestroy() override;
  void UploadVertices();
  void ForgetBounds() {
    bounds_.reset();
    ++bounds_generation_;
    ++bounds_changes_;
  }
  void UploadIndices();
  /// Cuts the uploaded triangles from `first` on into stretches, and tells where they begin in `stretches_`.
  int AddStretches(const std::vector<unsigned>& packed, int first, int count);

  List<Vector3> vertices_;
  List<Color32> colors_;
  List<Vector2> uv_;
  List<Vector2> uv2_;
  List<List<int>> submeshes_;
  /// In data, `quad: [x, y, width, height]` stands for a rectangle's vertices and triangles.
  std::optional<Rect> quad_;
  mutable std::optional<Bounds> bounds_;
  uint32_t bounds_generation_ = 0;
  static inline uint32_t destroyed_ = 0;
  static inline uint32_t bounds_changes_ = 0;

  bool changed_ = true;
  std::vector<Range> ranges_;
  std::vector<Stretch> stretches_;
  uint64_t stamp_ = 0;
  Bounds uploaded_bounds_;
  /// Worked out when first asked for after an upload, for the upload of this stamp.
  mutable std::vector<Vector2> outline_;
  mutable uint64_t outline_stamp_ = 0;
  gl::Name vertex_array_{gl::Kind::VertexArray};
  gl::Name vertex_buffer_{gl::Kind::Buffer};
  gl::Name index_buffer_{gl::Kind::Buffer};
};

}  // namespace kivo
