/*
 * Turns the live particles of the system on the same object into one mesh and one draw call.
 * Submit takes the shape of a single particle from Model and stamps a turned, scaled and tinted
 * copy of it into a Batch for each particle that can show. Beside each copy it notes a print and
 * bounds, which the call hands on through Parts. GetBounds measures the same model and particles
 * for culling.
 */
#include "engine/particles/particle_system_renderer.h"

#include <bit>

#include "engine/data/register.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/gl/painter.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"
#include "engine/particles/particle_system.h"

namespace kivo {

REGISTER_COMPONENT(ParticleSystemRenderer, Renderer, Mesh, Sprite, Look, AlignToVelocity);

namespace {

/// All particles of one system as one mesh. The lists keep their room from frame to frame.
struct Batch {
  void Clear() {
    vertices.clear();
    colors.clear();
    uv.clear();
    uv2.clear();
    triangles.clear();
  }

  void Add(const ParticleModel& model, Vector3 position, float angle, float size, Color tint) {
    // Must come before the vertices are added, as their count so far is the offset: with 5
    // vertices to a model, index 2 of the third particle becomes 12.
    for (const int index : model.Triangles) triangles.Add(vertices.Count() + index);
    // The second vector is the first turned by 90 degrees anticlockwise, and both are as long as
    // the size, so a single rotation serves to turn and scale all vertices.
    const Vector2 right = Rotated({size, 0}, angle), up(-right.y, right.x);
    for (const Vector2 vertex : model.Vertices) vertices.Add(position + Vector3(right * vertex.x + up * vertex.y, 0));
    for (const Color color : model.Colors) colors.Add(color * tint);
    uv.AddAll(model.Uv);
    uv2.AddAll(model.Uv2);
  }

  List<Vector3> vertices;
  List<Color32> colors;
  List<Vector2> uv, uv2;
  List<int> triangles;
};

}  // namespace

ParticleSystem* ParticleSystemRenderer::System() const {
  if (!system_) system_ = GetComponent<ParticleSystem>();
  return system_.Get();
}

const ParticleModel& ParticleSystemRenderer::Model() const {
  const Ref<kivo::Mesh> mesh = Mesh || !Sprite ? Mesh : Sprite->GetMesh();
  if (!mesh) return ParticleModel::Of(Look);
  // The copy is kept for as long as the same mesh is in use; one that had no vertices when it was
  // read is read again on the next call.
  if (modelled_mesh_ != mesh || own_model_.Vertices.empty()) own_model_ = ParticleModel::Of(*mesh);
  modelled_mesh_ = mesh;
  return own_model_;
}

Ref<Material> ParticleSystemRenderer::DefaultMaterial() const {
  static const Ref<Material> lit = Material::Create("Particles/Lit");
  return lit;
}

Bounds ParticleSystemRenderer::GetBounds() const {
  Bounds bounds(Position(), {});
  ParticleSystem* const system = System();
  if (!system || system->ParticleCount() == 0) return bounds;
  // A square this wide holds the model at any angle, so the particle's rotation need not be looked
  // at.
  const float width = 2 * Model().Radius;
  const GameObject& object = Holder();
  for (const Particle& particle : system->Particles()) {
    const Vector3 position = system->LocalSpace ? object.TransformPoint(particle.Position) : particle.Position;
    bounds.Encapsulate(Bounds(position, Vector3(width, width, 0) * system->SizeOf(particle)));
  }
  return bounds;
}

bool ParticleSystemRenderer::KeepsBounds() const {
  const ParticleSystem* const system = System();
  return !system || system->ParticleCount() == 0;
}

void ParticleSystemRenderer::Submit(DrawList& list) {
  ParticleSystem* const system = System();
  if (!system || system->ParticleCount() == 0) return;
  // Shared by all renderers and refilled on each call, so two calls must not overlap.
  static Batch batch;
  batch.Clear();
  sparkles_.clear();
  const ParticleModel& model = Model();
  const Material* const look = SharedMaterial() ? SharedMaterial().Get() : DefaultMaterial().Get();
  // Where a clear vertex paints nothing, a sparkle that has faded out, or shrunk to nothing, is left out.
  const bool clear_unpainted = gl::Painter::LeavesClearUnpainted(*look);
  for (const Particle& particle : system->Particles()) {
    // A particle falling straight down gets 0, as its top already points away from its path; one
    // flying right at (1, 0) gets 90 degrees, which turns its top to the left.
    const float heading = AlignToVelocity ? std::atan2(particle.Velocity.x, -particle.Velocity.y) * kRadToDeg : 0;
    const float size = system->SizeOf(particle);
    const Color tint = system->ColorOf(particle);
    // Opacity is judged as the Color32 it would be stored as, so a faint 0.001, which becomes 0
    // there, already counts as faded out.
    if (clear_unpainted && (size * model.Radius == 0 || Color32(Color(0, 0, 0, tint.a * model.Opacity)).a == 0))
      continue;
    batch.Add(model, particle.Position, heading + particle.Rotation, size, tint);
    // Its vertices follow from these alone.
    const float held[] = {particle.Position.x,
                          particle.Position.y,
                          particle.Position.z,
                          heading + particle.Rotation,
                          size,
                          tint.r,
                          tint.g,
                          tint.b,
                          tint.a};
    // Starting from the model's print makes a change of shape alter the prints even when no
    // particle has moved.
    uint64_t print = model.Print;
    for (const float value : held) {
      print = (print ^ std::bit_cast<uint32_t>(value)) * 0x9E3779B97F4A7C15ull;
      print ^= print >> 29;
    }
    const float reach = 2 * model.Radius * size;
    sparkles_.push_back({print, Bounds(particle.Position, Vector3(reach, reach, 0))});
  }
  if (sparkles_.empty()) return;
  if (!batch_) batch_ = MakeAsset<kivo::Mesh>();
  batch_->Clear();
  batch_->SetVertices(batch.vertices);
  batch_->SetColors(batch.colors);
  batch_->SetUv(batch.uv);
  batch_->SetUv2(batch.uv2);
  batch_->SetTriangles(batch.triangles);

  DrawCall call = MakeCall(*batch_);
  // Only the address goes along, so the list is a member that outlives this method; the next
  // Submit refills it.
  call.Parts = &sparkles_;
  // These particles already hold world positions, which the object's own transform would move a
  // second time.
  if (!system->LocalSpace) call.ToWorld = {};
  if (Sprite && !Mesh) call.Picture = Sprite->GetTexture().Get();
  list.Add(call);
}

}  // namespace kivo
