/*
 * Passes the frames of all listed animations to one SvgMeshInterface, added when the object
 * starts; the list must hold no empty entry, since each is dereferenced.
 */
#include "render/animation/mesh_animation_preloader.h"

#include "engine/data/register.h"
#include "render/animation/mesh_animation_asset.h"
#include "render/mesh/svg_mesh_interface.h"

namespace kivo {

REGISTER_COMPONENT(MeshAnimationPreloader, Behaviour, animations);

void MeshAnimationPreloader::Start() {
  const Ref<SvgMeshInterface> svg = GetObject()->AddComponent<SvgMeshInterface>();
  for (const Ref<MeshAnimationAsset>& animation : animations) {
    for (const SVGMeshResource::Reference& frame : animation->frameReferences) svg->SetMesh(frame);
  }
}

}  // namespace kivo
