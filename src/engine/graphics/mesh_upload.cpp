/*
 * Turns a mesh's lists into one interleaved vertex buffer and one index buffer, and records where
 * each submesh lies in them. `Upload` does this only when the mesh changed or has no vertex array,
 * and then takes a new stamp. `SentTriangles` and `Outline` answer from the mesh's own lists, so
 * they first check `changed_` to be sure that these still match the buffers. The static scratch
 * lists are shared by all meshes, so these methods must not run on two threads at once.
 */
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

#include "engine/graphics/mesh.h"

namespace kivo {
namespace {

// The layout that the buffer has on the GPU; each field needs its `Describe` call in
// `UploadVertices`.
struct Vertex {
  Vector3 position;
  Color32 color;
  Vector2 uv;
  Vector2 uv2;
};

template <class T>
T AtOr(const std::vector<T>& values, size_t index, T otherwise) {
  return index < values.size() ? values[index] : otherwise;
}

void Describe(GLuint location, int size, GLenum type, size_t offset) {
  glEnableVertexAttribArray(location);
  // Bytes are normalised, so that 255 arrives in the shader as 1, while floats pass unchanged. The
  // pointer refers to the buffer bound to GL_ARRAY_BUFFER at this moment, so that has to be bound
  // first.
  glVertexAttribPointer(location, size, type, type != GL_FLOAT, sizeof(Vertex), reinterpret_cast<const void*>(offset));
}

/// Art steps towards the viewer shape by shape, so this takes its shapes from last to first.
/// Triangles at one depth keep their order, since the later of them wins.
void AppendFromFront(const std::vector<int>& indices, const std::vector<Vector3>& vertices,
                     std::vector<GLuint>& packed) {
  const auto depth = [&](size_t corner) { return vertices[indices[corner]].z; };
  // One or two indices left over at the end make no triangle and are dropped.
  for (size_t end = indices.size() - indices.size() % 3; end > 0;) {
    // Grows a run backwards until z drops from one triangle to the next, judging each by its first
    // corner. Triangles at z 2, 2, 1, 1, 0 come out as 0, then 1, 1, then 2, 2.
    size_t begin = end - 3;
    while (begin > 0 && depth(begin - 3) <= depth(begin)) begin -= 3;
    packed.insert(packed.end(), indices.begin() + begin, indices.begin() + end);
    end = begin;
  }
}

}  // namespace

bool Mesh::SentTriangles(int submesh, bool from_front, std::vector<int>& into) const {
  into.clear();
  if (changed_ || submesh < 0 || submesh >= std::ssize(ranges_) || ranges_.size() != submeshes_.size()) return false;
  const Range& range = ranges_[submesh];
  // An empty submesh, or one that `UploadIndices` left out, sends nothing, and the empty list says
  // so.
  if (range.Count == 0) return true;
  const std::vector<int>& indices = submeshes_[submesh];
  // Equal starts mean that only the plain order was uploaded, so both requests get that one.
  if (!from_front || range.FirstFromFront == range.First) {
    into.assign(indices.begin(), indices.begin() + range.Count);
    return true;
  }
  static std::vector<GLuint> packed;
  packed.clear();
  // The same function over unchanged lists gives the order that was uploaded.
  AppendFromFront(indices, vertices_, packed);
  into.assign(packed.begin(), packed.end());
  return true;
}

const std::vector<Mesh::Range>& Mesh::Upload() {
  if (changed_ || !vertex_array_.Exists()) {
    // The vertex array records the attribute pointers and the index buffer binding, so it has to
    // be bound before both uploads.
    glBindVertexArray(vertex_array_.Get());
    UploadVertices();
    UploadIndices();
    changed_ = false;
    stamp_ = NewDrawStamp();
  }
  return ranges_;
}

void Mesh::UploadVertices() {
  static std::vector<Vertex> packed;
  packed.resize(vertices_.size());
  Vector3 low = vertices_.empty() ? Vector3() : vertices_.front();
  Vector3 high = low;
  for (size_t i = 0; i < vertices_.size(); ++i) {
    const Vector3& v = vertices_[i];
    packed[i] = {v, AtOr(colors_, i, Color32(255, 255, 255)), AtOr(uv_, i, {}), AtOr(uv2_, i, {})};
    low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
    high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
  }
  uploaded_bounds_ = Bounds::FromMinMax(low, high);
  glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_.Get());
  glBufferData(GL_ARRAY_BUFFER, std::ssize(packed) * sizeof(Vertex), packed.data(), GL_STATIC_DRAW);
  Describe(0, 3, GL_FLOAT, offsetof(Vertex, position));
  Describe(1, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
  Describe(2, 2, GL_FLOAT, offsetof(Vertex, uv));
  Describe(3, 2, GL_FLOAT, offsetof(Vertex, uv2));
}

const std::vector<Vector2>& Mesh::Outline() const {
  if (changed_) {
    // `outline_stamp_` can stay as it is: the next upload takes a new stamp, and the outline is
    // then worked out again.
    outline_.clear();
    return outline_;
  }
  if (outline_stamp_ == stamp_) return outline_;
  outline_stamp_ = stamp_;
  outline_.clear();
  // The lower and then the upper chain of the points in order along x.
  static std::vector<Vector2> points;
  points.clear();
  for (const Vector3& vertex : vertices_) points.emplace_back(vertex.x, vertex.y);
  std::ranges::sort(points, [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  const auto turns_left = [](const Vector2& a, const Vector2& b, const Vector2& c) {
    // The cross product, positive for a turn to the left. Points on a straight line give 0 and are
    // dropped, so only true corners remain.
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 0;
  };
  for (int pass = 0; pass < 2; ++pass) {
    // Points before this index belong to the finished lower chain, and the upper one must not
    // remove them.
    const size_t chain = outline_.size();
    for (const Vector2& point : points) {
      while (outline_.size() >= chain + 2 && !turns_left(outline_[outline_.size() - 2], outline_.back(), point))
        outline_.pop_back();
      outline_.push_back(point);
    }
    // Each chain ends where the other begins.
    if (outline_.size() > chain + 1 || pass == 1) outline_.pop_back();
    std::ranges::reverse(points);
  }
  if (outline_.empty() && !points.empty()) outline_.push_back(points.front());
  return outline_;
}

int Mesh::AddStretches(const std::vector<GLuint>& packed, int first, int count) {
  const int begins = static_cast<int>(stretches_.size());
  constexpr int kCorners = kStretchTriangles * 3;
  // The last stretch takes what remains: 400 triangles make twelve stretches of 32 and one of 16.
  for (int at = first; at < first + count; at += kCorners) {
    Stretch& stretch = stretches_.emplace_back(Stretch{.First = at, .Count = std::min(kCorners, first + count - at)});
    stretch.Low = stretch.High = vertices_[packed[at]];
    for (int corner = at; corner < at + stretch.Count; ++corner) {
      const Vector3& v = vertices_[packed[corner]];
      stretch.Low = {std::min(stretch.Low.x, v.x), std::min(stretch.Low.y, v.y), std::min(stretch.Low.z, v.z)};
      stretch.High = {std::max(stretch.High.x, v.x), std::max(stretch.High.y, v.y), std::max(stretch.High.z, v.z)};
    }
  }
  return begins;
}

void Mesh::UploadIndices() {
  static std::vector<GLuint> packed;
  packed.clear();
  ranges_.clear();
  stretches_.clear();
  for (const std::vector<int>& indices : submeshes_) {
    // Added even for a submesh that is then skipped, so that `ranges_` and `submeshes_` share
    // their indices. A skipped one keeps a count of 0.
    Range& range = ranges_.emplace_back(Range{.First = static_cast<int>(packed.size())});
    // Fewer vertices may have been set since the triangles were; the driver must not be sent past their end.
    if (indices.empty() || std::ranges::max(indices) >= VertexCount()) continue;
    float nearest = vertices_[indices.front()].z;
    float farthest = nearest;
    for (const int index : indices) {
      nearest = std::min(nearest, vertices_[index].z);
      farthest = std::max(farthest, vertices_[index].z);
      range.Translucent |= AtOr(colors_, index, Color32(0, 0, 0)).a < 255;
    }
    // x and y come from the bounds of the whole mesh, which may have been set by hand; only the
    // depth is the submesh's own.
    range.Center = Vector3(GetBounds().center.x, GetBounds().center.y, (nearest + farthest) / 2);
    range.Count = static_cast<int>(indices.size() - indices.size() % 3);
    // Leftover indices go in too, but `Count` excludes them. The next start is read from the size
    // of `packed`, so it stays right.
    packed.insert(packed.end(), indices.begin(), indices.end());
    range.FirstFromFront = range.First;
    // Blending depends on the plain order, and at a single depth nothing lies in front of anything
    // else, so neither gets a second copy.
    if (range.Translucent || nearest == farthest) continue;
    range.FirstFromFront = static_cast<int>(packed.size());
    AppendFromFront(indices, vertices_, packed);
  }
  // A few stretches would cost more to weigh than to draw.
  constexpr int kLeastStretches = 4;
  for (Range& range : ranges_) {
    if (range.Count < kLeastStretches * kStretchTriangles * 3) continue;
    range.StretchCount = (range.Count + kStretchTriangles * 3 - 1) / (kStretchTriangles * 3);
    range.FirstStretch = AddStretches(packed, range.First, range.Count);
    // Both orders hold `Count` indices, so one `StretchCount` serves for both, but their boxes
    // differ.
    range.FirstStretchFromFront = range.FirstFromFront == range.First
                                      ? range.FirstStretch
                                      : AddStretches(packed, range.FirstFromFront, range.Count);
  }
  // This binding is stored in the vertex array that `Upload` bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_.Get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(packed) * sizeof(GLuint), packed.data(), GL_STATIC_DRAW);
}

}  // namespace kivo
