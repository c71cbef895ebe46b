#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/graphics/renderer.h"
#include "engine/input/screen.h"
#include "engine/scene/application.h"
#include "support/scene_fixture.h"

// This program counts what the main thread asks of operator new.
namespace {
thread_local long allocations = 0;
}

void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size == 0 ? 1 : size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size == 0 ? 1 : size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace kivo {
namespace {

long AllocationsIn(int steps, bool drawn = false) {
  const long before = allocations;
  for (int step = 0; step < steps; ++step) Application::Step(drawn);
  return allocations - before;
}

// Culling and the draw callbacks run in every step, also without a picture; at rest they ask for no memory.
TEST(IdleStep, AllocatesNothingWithCamerasAndThingsInView) {
  Screen::SetSize(160, 90);
  test::AddObjects(R"(
- {name: Camera, z: -10, Camera: {OrthographicSize: 4.5, Depth: 1}}
- {name: Overview, z: -10, Camera: {OrthographicSize: 9, Clear: Nothing}}
- {name: Near, at: [1, 0], MeshFilter: {SharedMesh: {quad: [-1, -1, 2, 2]}},
   MeshRenderer: {SharedMaterials: [{Shader: Custom/OpaqueUnlit}]}}
- {name: Far, at: [-3, 1], z: 2, MeshFilter: {SharedMesh: {quad: [-1, -1, 2, 2]}},
   MeshRenderer: {SharedMaterials: [{Shader: Custom/TransparentUnlit}]}}
- {name: Away, at: [40, 0], MeshFilter: {SharedMesh: {quad: [-1, -1, 2, 2]}},
   MeshRenderer: {SharedMaterials: [{Shader: Custom/OpaqueUnlit}]}}
)");
  test::Step(3);
  EXPECT_EQ(AllocationsIn(60), 0);

  // Nor do steps that draw, when the picture is found to be the same.
  test::ObjectAt("Near")->SetPosition({1.1f, 0, 0});
  AllocationsIn(3, true);
  EXPECT_EQ(AllocationsIn(60, true), 0);

  // An animated frame hands its renderer its materials again in every step (a digital clock's digits).
  const Ref<Renderer> near = GameObject::FindInScene("Near")->GetComponent<Renderer>();
  const List<Ref<Material>> materials = near->SharedMaterials;
  const long before = allocations;
  for (int step = 0; step < 10; ++step) near->SetSharedMaterials(materials);
  EXPECT_EQ(allocations - before, 0);
}

}  // namespace
}  // namespace kivo
