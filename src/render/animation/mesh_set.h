#pragma once

#include "render/vector/svg_mesh_resource.h"

namespace kivo {

/// Graphics that can stand in for each other.
class MeshSet : public Asset {
 public:
  List<SVGMeshResource::Reference> meshReferences;
  /// In data, stands for all the frames of that drawing.
  SVGMeshResource::Reference Art;

  /// Never the same twice in a row, unless there is only one.
  const SVGMeshResource::Reference& GetRandom();

 protected:
  void OnValidate() override;

 private:
  int previousIndex = -1;
};

}  // namespace kivo
