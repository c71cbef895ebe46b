#pragma once

// The graphics that a place asks for as she enters it, listed beside its content as the asset "Art/<place>", so that
// they are built while the screen still fades to it, a few each frame, instead of in its first picture.

#include <string_view>

#include "engine/scene/asset.h"
#include "render/vector/svg_mesh_resource.h"

namespace kivo {

class PlaceArt : public Asset {
 public:
  using ResourceID = SVGMeshResource::ResourceID;
  using Reference = SVGMeshResource::Reference;

  /// Waits to build the listed graphics of this place that are not built yet, in place of what waited before.
  static void Expect(std::string_view sceneTitle);
  /// Builds waiting graphics until this much time has gone, at least one; returns whether more wait.
  static bool BuildFor(double seconds);
  /// What was not built yet is built as the place asks for it.
  static void Forget();
  static int Waiting();

  /// The list's file for these graphics, sorted, so that a list made again differs from the one before only where
  /// the place does. Those in fine detail or with a material of their own are left out: no place asks for them.
  static std::string Describe(const List<ResourceID>& ids);

  /// In the default detail; `Masked` also so, drawn within a mask.
  List<Reference> Art;
  List<Reference> Masked;
};

}  // namespace kivo
