/*
 * Builds the flat triangles that stand for one particle, from a few outline functions or from an
 * existing mesh. Fill samples an outline at even angles and sets scaled rings of it around a
 * middle vertex, while Of(mesh) uses z to sort the triangles and keeps only x and y. Both end with
 * Sum, since opacity and print are worked out from the finished lists and do not follow later
 * edits.
 */
#include "engine/particles/particle_model.h"

#include <algorithm>
#include <array>

#include "engine/graphics/mesh.h"

namespace kivo {

namespace {

/// A closed line around the origin: the shape's outline at some scale, with one opacity.
struct Band {
  float scale;
  float alpha;
};

using OutlineAt = Vector2 (*)(float radians);

Vector2 Circle(float angle) { return Vector2(std::cos(angle), std::sin(angle)) / 2; }

Vector2 FourPointedStar(float angle) {
  const Vector2 round = Circle(angle) * 2;
  return Vector2(round.x * round.x * round.x * 0.8f, round.y * round.y * round.y) / 2;
}

/// Its tip points up.
Vector2 Teardrop(float angle) { return Vector2(-std::sin(angle) * std::sin(angle / 2) * 0.8f, std::cos(angle)) / 2; }

// With the added kPi / 4, the four samples that Fill takes fall at 45, 135, 225 and 315 degrees,
// where neither sine nor cosine is near 0 and the signs are sure: the corners lie 0.5 to the side
// and 0.25 up or down.
Vector2 Strip(float angle) { return {Sign(std::cos(angle + kPi / 4)) / 2, Sign(std::sin(angle + kPi / 4)) / 4}; }

/// Fills the outline from its middle outwards, blending from band to band.
ParticleModel Fill(OutlineAt outline, int corners, float middle_alpha, std::initializer_list<Band> bands) {
  ParticleModel model{.Vertices = {{0, 0}}, .Colors = {Color::White().WithAlpha(middle_alpha)}};
  for (const Band band : bands) {
    const int first = static_cast<int>(model.Vertices.size());
    for (int i = 0; i < corners; ++i) {
      model.Vertices.push_back(outline(2 * kPi * static_cast<float>(i) / static_cast<float>(corners)) * band.scale);
      model.Colors.push_back(Color::White().WithAlpha(band.alpha));
      model.Radius = std::max(model.Radius, model.Vertices.back().Length());
      const int here = first + i;
      const int next = first + (i + 1) % corners;
      // The first ring starts at vertex 1 and closes as a fan around the middle; a later one is
      // joined to the ring before it by two triangles per corner. With 14 corners the second ring
      // starts at vertex 15, which pairs with vertex 1.
      if (first == 1) {
        model.Triangles.insert(model.Triangles.end(), {0, here, next});
      } else {
        model.Triangles.insert(model.Triangles.end(),
                               {here - corners, here, next, here - corners, next, next - corners});
      }
    }
  }
  model.Sum();
  return model;
}

/// Mixes the bits of these values into a print.
template <class T>
void Mix(uint64_t& print, const std::vector<T>& values) {
  for (const T& value : values) {
    const auto* words = reinterpret_cast<const uint32_t*>(&value);
    static_assert(sizeof(T) % sizeof(uint32_t) == 0);
    for (size_t at = 0; at < sizeof(T) / sizeof(uint32_t); ++at) {
      print = (print ^ words[at]) * 0x9E3779B97F4A7C15ull;
      print ^= print >> 29;
    }
  }
  // The length goes in too, so that a value moved from the end of one list to the start of the
  // next changes the print.
  print = (print ^ values.size()) * 0x9E3779B97F4A7C15ull;
}

}  // namespace

void ParticleModel::Sum() {
  Opacity = 0;
  for (const Color color : Colors) Opacity = std::max(Opacity, color.a);
  Print = 0x5A4C;
  Mix(Print, Vertices);
  Mix(Print, Colors);
  Mix(Print, Uv);
  Mix(Print, Uv2);
  Mix(Print, Triangles);
  Print |= 1;
}

ParticleModel ParticleModel::Of(const Mesh& mesh) {
  const std::vector<Vector3>& vertices = mesh.Vertices();
  ParticleModel model{.Vertices = {vertices.begin(), vertices.end()},
                      .Colors = {mesh.Colors().begin(), mesh.Colors().end()},
                      .Uv = mesh.Uv(),
                      .Uv2 = mesh.Uv2()};
  model.Colors.resize(vertices.size(), Color::White());
  for (const Vector2 vertex : model.Vertices) model.Radius = std::max(model.Radius, vertex.Length());

  std::vector<std::array<int, 3>> triangles;
  for (int submesh = 0; submesh < mesh.SubmeshCount(); ++submesh) {
    const std::vector<int>& indices = mesh.Triangles(submesh);
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
      triangles.push_back({indices[i], indices[i + 1], indices[i + 2]});
  }
  // Larger z counts as farther and goes first, judged by a triangle's first vertex alone;
  // triangles at the same z keep the mesh's order.
  std::ranges::stable_sort(triangles, std::greater(), [&](const auto& triangle) { return vertices[triangle[0]].z; });
  for (const auto& triangle : triangles)
    model.Triangles.insert(model.Triangles.end(), triangle.begin(), triangle.end());
  model.Sum();
  return model;
}

const ParticleModel& ParticleModel::Of(ParticleLook look) {
  // Built once, on the first call. The look's value is the index, so the entries must stand in the
  // order of ParticleLook; a value past the end makes at() throw.
  static const std::array models = {
      Fill(Circle, 20, 1, {{1, 1}}),          Fill(Circle, 14, 1, {{0.45f, 0.6f}, {1, 0}}),
      Fill(FourPointedStar, 16, 1, {{1, 1}}), Fill(Circle, 18, 0.12f, {{0.8f, 0.35f}, {1, 1}}),
      Fill(Teardrop, 16, 1, {{1, 1}}),        Fill(Strip, 4, 1, {{1, 1}}),
  };
  return models.at(static_cast<size_t>(look));
}

}  // namespace kivo
