/*
 * Picks graphics at random while leaving out the one picked before.
 */
#include "render/animation/mesh_set.h"

#include "engine/data/register.h"
#include "engine/math/random.h"

namespace kivo {

REGISTER_ASSET(MeshSet, Asset, meshReferences, Art);

void MeshSet::OnValidate() {
  if (meshReferences.empty()) meshReferences = Art.AllFrames();
}

const SVGMeshResource::Reference& MeshSet::GetRandom() {
  const bool skips_previous = previousIndex != -1 && meshReferences.Count() > 1;
  // With 4 graphics and index 1 picked last, the draw is from 0 to 2; 1 and 2 then move up to 2
  // and 3.
  int index = Random::Range(0, meshReferences.Count() - (skips_previous ? 1 : 0));
  if (skips_previous && index >= previousIndex) ++index;
  previousIndex = index;
  return meshReferences[index];
}

}  // namespace kivo
