/*
 * Turns each shape of a drawing into a triangle mesh. Clipper first resolves the outline's fill
 * rule on an integer grid, and later shapes are then cut out of the earlier areas they hide. Only
 * after the last cut does GLU triangulate what is left, scaled back to world units. Areas, boxes
 * and meshes share the index of their shape, so a shape with nothing left still gets its own,
 * empty mesh.
 */
#include "engine/vector/tessellator.h"

#include <GL/glu.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <polyclipping/clipper.hpp>

#include "engine/vector/outline.h"

namespace kivo::svg {

namespace {

using ClipperLib::Paths;

/// Clipper counts in integers; this many make a world unit.
constexpr float kGrid = 25600;
// The largest grid value is thus 10000 * 25600 = 256,000,000, which fits in 32 bits.
constexpr float kMaxCoordinate = 10000;

Paths ToGrid(const std::vector<Polygon>& polygons) {
  const auto snap = [](float value) {
    // fmax and fmin prefer a number to NaN, so a NaN lands on -kMaxCoordinate and llround is
    // spared a value it cannot convert.
    return std::llround(std::fmin(std::fmax(value, -kMaxCoordinate), kMaxCoordinate) * kGrid);
  };
  Paths paths;
  for (const Polygon& polygon : polygons) {
    ClipperLib::Path& path = paths.emplace_back();
    for (const Vector2 point : polygon) path.emplace_back(snap(point.x), snap(point.y));
  }
  return paths;
}

/// Resolves the fill rule, leaving only the true edge: a stroke's crossings would otherwise cost triangles.
Paths Simplify(const std::vector<Polygon>& polygons, FillRule rule) {
  Paths paths;
  // Clipper gives outer edges and holes opposite windings, which is why the later steps can use
  // the nonzero rule whatever the shape's own rule was.
  ClipperLib::SimplifyPolygons(ToGrid(polygons), paths,
                               rule == FillRule::EvenOdd ? ClipperLib::pftEvenOdd : ClipperLib::pftNonZero);
  return paths;
}

// The clipper has taken in the points of both inputs before paths is cleared, so paths can receive
// the result.
void Subtract(Paths& paths, const Paths& hole) {
  ClipperLib::Clipper clipper;
  clipper.AddPaths(paths, ClipperLib::ptSubject, true);
  clipper.AddPaths(hole, ClipperLib::ptClip, true);
  paths.clear();
  clipper.Execute(ClipperLib::ctDifference, paths, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
}

/// GLU hands vertices back as the pointers it was given, and takes none for "no vertex": ours are indices plus one.
void* AddVertex(ShapeMesh& mesh, const GLdouble* position) {
  // Once the vertex is added, the size is its index plus one: the first vertex returns 1, which
  // OnVertex turns back into 0.
  mesh.vertices.emplace_back(static_cast<float>(position[0] / kGrid), static_cast<float>(position[1] / kGrid));
  return reinterpret_cast<void*>(mesh.vertices.size());  // NOLINT(performance-no-int-to-ptr)
}

void OnVertex(void* vertex, void* mesh) {
  static_cast<ShapeMesh*>(mesh)->indices.push_back(static_cast<int>(reinterpret_cast<uintptr_t>(vertex) - 1));
}

// GLU calls this where edges meet at a point that needs a new vertex, so a mesh can hold more
// vertices than its paths had points.
void OnCrossing(GLdouble* position, void** /*neighbours*/, GLfloat* /*weights*/, void** vertex, void* mesh) {
  *vertex = AddVertex(*static_cast<ShapeMesh*>(mesh), position);
}

/// Asking for edge flags makes GLU give plain triangles in place of fans and strips.
void OnEdgeFlag(GLboolean /*is_edge*/) {}

ShapeMesh Triangulate(const Paths& paths) {
  const std::unique_ptr<GLUtesselator, decltype(&gluDeleteTess)> owner(gluNewTess(), &gluDeleteTess);
  GLUtesselator* glu = owner.get();
  // The _DATA callbacks receive, as their last argument, the mesh given to gluTessBeginPolygon.
  gluTessCallback(glu, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&OnVertex));
  gluTessCallback(glu, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&OnCrossing));
  gluTessCallback(glu, GLU_TESS_EDGE_FLAG, reinterpret_cast<_GLUfuncptr>(&OnEdgeFlag));
  gluTessProperty(glu, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
  // The areas lie flat in the xy plane; stating the normal spares GLU from working one out from
  // the points.
  gluTessNormal(glu, 0, 0, 1);

  ShapeMesh mesh;
  gluTessBeginPolygon(glu, &mesh);
  for (const ClipperLib::Path& path : paths) {
    gluTessBeginContour(glu);
    for (const ClipperLib::IntPoint& point : path) {
      std::array<GLdouble, 3> position = {static_cast<double>(point.X), static_cast<double>(point.Y), 0};
      // An index stays good while mesh.vertices grows and moves its storage, which a pointer to a
      // vertex would not.
      gluTessVertex(glu, position.data(), AddVertex(mesh, position.data()));
    }
    gluTessEndContour(glu);
  }
  gluTessEndPolygon(glu);
  return mesh;
}

}  // namespace

std::vector<ShapeMesh> Tessellate(const Drawing& drawing, float tolerance) {
  std::vector<Paths> areas;
  std::vector<Box> boxes;
  for (const Shape& shape : drawing) {
    const std::vector<Polygon> outline = Outline(shape, tolerance);
    const Paths area = Simplify(outline, shape.fill_rule);
    const Box box = BoundsOf(outline);
    // Covers the shape.hides areas just before this one: with 5 areas and hides = 2, those at 3
    // and 4. The minimum keeps the start from wrapping below zero. The shape's own area is added
    // afterwards, so it never cuts itself.
    for (size_t i = areas.size() - std::min<size_t>(shape.hides, areas.size()); i < areas.size(); ++i) {
      // Boxes that do not overlap rule out a shared area, which saves the far dearer clipping.
      if (box.Overlaps(boxes[i])) Subtract(areas[i], area);
    }
    areas.push_back(area);
    boxes.push_back(box);
  }
  std::vector<ShapeMesh> meshes(areas.size());
  std::ranges::transform(areas, meshes.begin(), Triangulate);
  return meshes;
}

}  // namespace kivo::svg
