/*
 * Frees cached SVG meshes and unused resources on a low-memory warning, and once more at the next
 * CheckAndFreeMemory.
 */
#include "scenes/loading/low_memory_manager.h"

#include "engine/data/resources.h"
#include "engine/scene/application.h"
#include "render/vector/svg_mesh_resource.h"

namespace kivo {

void LowMemoryManager::Init() { Application::OnLowMemory.AddOnce(&OnLowMemoryWarning); }

void LowMemoryManager::OnLowMemoryWarning() {
  // Stays set after the FreeMemory below; several warnings before the next check still cause just
  // one more pass.
  receivedLowMemoryWarningFlag = true;
  ++LowMemoryWarned;
  FreeMemory();
  OnLowMemoryWarned();
}

void LowMemoryManager::CheckAndFreeMemory() {
  if (std::exchange(receivedLowMemoryWarningFlag, false)) FreeMemory();
}

void LowMemoryManager::FreeMemory() {
  SVGMeshResource::Instance().FlushCache(false, -1);
  Resources::UnloadUnused();
}

}  // namespace kivo
