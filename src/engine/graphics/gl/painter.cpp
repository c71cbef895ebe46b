/*
 * Turns draw calls into GL draws, and into prints: hashes that tell whether two calls would paint
 * the same. Both resolve values and textures through the same helpers, so a print follows what
 * Draw would send. A painter remembers the program and the blend, depth and stencil state it last
 * set, while a program remembers its uniform values, and only differences are sent. The clears are
 * static and change GL masks that no painter tracks, so they belong before a painter's first draw.
 */
#include "engine/graphics/gl/painter.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/graphics/draw_list.h"
#include "engine/graphics/gl/program.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/texture.h"

namespace kivo::gl {
namespace {

// Compared with element (2, 2) of the object's matrix: at exactly 0.5 a call keeps its mesh's
// ordinary order, while at 1 it may draw nearest first.
constexpr float kLeastDepthScale = 0.5f;

const int kColor = Shader::PropertyToId("_Color");
const int kTintColor = Shader::PropertyToId("_TintColor");
const int kMainTexture = Shader::PropertyToId("_MainTex");
const int kDirtAlpha = Shader::PropertyToId("_DirtAlpha");
const int kStencilValue = Shader::PropertyToId("_Ref");
const int kReadMask = Shader::PropertyToId("_ReadMask");
const int kWriteMask = Shader::PropertyToId("_WriteMask");

// The call's own block wins over its material. Only the two colour properties are then multiplied
// by the call's tint, so the tint also counts in IsFadedOut and in prints.
Vector4 ValueOf(const DrawCall& call, int property) {
  const Vector4* own = call.Block ? call.Block->FindVector(property) : nullptr;
  const Vector4 value = own ? *own : call.Look->GetVector(property);
  if (property != kColor && property != kTintColor) return value;
  return (Color(value.x, value.y, value.z, value.w) * call.Tint).ToVector4();
}

// The call's picture replaces the main texture alone. A block entry that holds a null texture
// still hides the material's and gives white, so the result is always a real texture.
Texture& TextureOf(const DrawCall& call, int property) {
  if (property == kMainTexture && call.Picture) return *call.Picture;
  const Ref<Texture>* own = call.Block ? call.Block->FindTexture(property) : nullptr;
  const Ref<Texture>& texture = own ? *own : call.Look->GetTexture(property);
  return texture ? *texture : *Texture::White();
}

// These are the switches a call really needs, which may differ from its material's: dirt is added
// when its alpha is above zero, and the texture is dropped when a gradient or plain white makes it
// pointless.
uint32_t FeaturesOf(const DrawCall& call) {
  uint32_t features = call.Look->Features();
  if (ValueOf(call, kDirtAlpha).x > 0) features |= Shader::kDirt;
  // Looking up a white texture changes nothing, and without a GPU it is the dearest thing a pixel does.
  if ((features & Shader::kGradient) || &TextureOf(call, kMainTexture) == Texture::White().Get()) {
    features &= ~Shader::kTexture;
  }
  return features;
}

// Opaque materials and stencil writers leave a mark even at zero opacity, so they are never
// skipped. For the rest the tint counts: a material alpha of 1 under a tint alpha of 0 is faded
// out.
bool IsFadedOut(const DrawCall& call) {
  const uint32_t features = call.Look->Features();
  if ((features & Shader::kOpaque) || call.Look->GetShader()->Stencil == Shader::StencilUse::Write) return false;
  return ValueOf(call, features & Shader::kOverlay ? kTintColor : kColor).w <= 0;
}

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

/// Mixes words into a number that tells what was drawn.
class Hasher {
 public:
  template <class T>
  void Add(const T& value) {
    // Bytes are hashed as they lie in memory, so a type with padding must not be passed: equal
    // values could then hash differently. This check does not catch that.
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    // Takes eight bytes at a time and fills a short last word with zeros: three 4-byte ints make
    // two words, the second half empty.
    for (size_t at = 0; at < sizeof(T); at += sizeof(uint64_t)) {
      uint64_t word = 0;
      std::memcpy(&word, bytes + at, std::min(sizeof(uint64_t), sizeof(T) - at));
      Mix(word);
    }
  }
  // The lowest bit is forced on because zero is reserved for a call that draws nothing.
  uint64_t Value() const { return value_ | 1; }

 private:
  void Mix(uint64_t word) {
    // Multiplying carries differences only towards the high bits; the shift below brings them back
    // down. Each step starts from the last value, so the order of the words matters.
    value_ = (value_ ^ word) * 0x9E3779B97F4A7C15ull;
    value_ ^= value_ >> 29;
  }

  uint64_t value_ = 0xCBF29CE484222325ull;
};

}  // namespace

void Painter::Draw(const DrawCall& call) {
  const Mesh::Range& range = call.Geometry->Upload()[call.Submesh];
  if (range.Count == 0 || IsFadedOut(call)) return;

  const uint32_t features = FeaturesOf(call);
  // The view matrix is fixed for a painter's life but stored per program, so it is sent at each
  // switch. A new painter starts with no program and therefore sends it at its first draw.
  if (Program& program = Program::For(features); &program != program_) {
    program_ = &program;
    ++counts.programs;
    glUseProgram(program.Name);
    glUniformMatrix4fv(program.WorldToClip, 1, GL_FALSE, world_to_clip_.m);
  }
  // Calls that differ only in lighting or skin share a program, so these switches are set for each
  // draw, even when the program stays.
  program_->Choose(features);
  glUniformMatrix4fv(program_->ObjectToWorld, 1, GL_FALSE, call.ToWorld.m);
  SendValues(call);
  State state = StateFor(call, range.Translucent);
  if (depth_only_) state.colors = false;
  Apply(state);
  glBindVertexArray(call.Geometry->VertexArray());
  // Art that is flattened in depth may tie with itself, and then the later shapes must win.
  const bool from_front = DrawsFromFront(call);
  const int first = from_front ? range.FirstFromFront : range.First;
  // Counts the call once, though DrawStretches may send it in several pieces or not at all.
  ++counts.draws;
  // Stretch boxes describe the mesh as stored, so they say nothing about vertices that the shader
  // moves.
  if (within_ && range.StretchCount > 0 && !(features & Shader::kMovesVertices)) {
    return DrawStretches(call, from_front ? range.FirstStretchFromFront : range.FirstStretch, range.StretchCount);
  }
  counts.triangles += range.Count / 3;
  // With an index buffer bound, the last argument is a byte offset: index 300 starts at byte 1200.
  glDrawElements(GL_TRIANGLES, range.Count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(first * sizeof(GLuint)));
}

void Painter::Within(const PixelBox& box, int width, int height) {
  within_ = box;
  target_width_ = width;
  target_height_ = height;
}

void Painter::DrawStretches(const DrawCall& call, int first, int stretches) {
  const Matrix4 to_clip = world_to_clip_ * call.ToWorld;
  const std::vector<Mesh::Stretch>& all = call.Geometry->Stretches();
  // Pixels beside a stretch's box that its edges' samples may touch, as for a whole call's box.
  constexpr float kEdge = 2;
  const float half_width = static_cast<float>(target_width_) / 2;
  const float half_height = static_cast<float>(target_height_) / 2;
  // Through a transformation that is not affine a box's corners need not hold what lies between them.
  const bool affine = to_clip(3, 0) == 0 && to_clip(3, 1) == 0 && to_clip(3, 2) == 0 && to_clip(3, 3) == 1;
  const auto reaches = [&](const Mesh::Stretch& stretch) {
    if (!affine) return true;
    const auto [low_x, high_x] = stretch.Along(to_clip, 0);
    const auto [low_y, high_y] = stretch.Along(to_clip, 1);
    // Clip coordinates from -1 to 1 become pixels from 0 to the target's size. In a target 800
    // wide, a box from -0.5 to 0.5 covers 200 to 600, or 198 to 602 with the margin.
    const float left = (low_x + 1) * half_width - kEdge, right = (high_x + 1) * half_width + kEdge;
    const float bottom = (low_y + 1) * half_height - kEdge, top = (high_y + 1) * half_height + kEdge;
    // Numbers that are not finite fail every comparison, and so draw their stretch.
    return !(right <= static_cast<float>(within_->left) || left >= static_cast<float>(within_->right) ||
             top <= static_cast<float>(within_->bottom) || bottom >= static_cast<float>(within_->top));
  };
  // A stretch left out between two that are drawn costs less to draw with them than another call does.
  constexpr int kLeastGap = 2;
  // The first and last stretch of the run being gathered, and how many were left out since the
  // last. If stretches 0, 2 and 5 of six reach the box, 0 to 2 go in one call, with 1 included,
  // and 5 in another.
  int from = -1, to = -1, skipped = 0;
  const auto send = [&] {
    if (from < 0) return;
    const int begin = all[from].First;
    // Counts from the start of the first stretch to the end of the last, which relies on stretches
    // lying one after another in the index buffer.
    const int count = all[to].First + all[to].Count - begin;
    counts.triangles += count / 3;
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(begin * sizeof(GLuint)));
  };
  for (int at = first; at < first + stretches; ++at) {
    if (!reaches(all[at])) {
      ++skipped;
      continue;
    }
    if (from >= 0 && skipped >= kLeastGap) {
      send();
      from = -1;
    }
    if (from < 0) from = at;
    to = at;
    skipped = 0;
  }
  // The last run is still waiting when the loop ends; if no stretch reached the box, nothing is
  // sent.
  send();
}

uint64_t Painter::Print(const DrawCall& call) const {
  const uint64_t in_world = PrintInWorld(call);
  return in_world == 0 ? 0 : PrintInView(in_world);
}

uint64_t Painter::PrintInView(uint64_t in_world) const {
  Hasher hash;
  hash.Add(in_world);
  hash.Add(world_to_clip_.m);
  return hash.Value();
}

// Depth::Ignored shows here because StateFor knows of it, but DepthOnly does not: Draw applies
// that afterwards.
Painter::Use Painter::UseOf(const DrawCall& call) const {
  const State state = StateFor(call, call.Geometry->Upload()[call.Submesh].Translucent);
  return {.writes_depth = state.writes_depth,
          .tests_depth = state.tests_depth,
          .stencil_or_no_colour = state.reads_stencil || state.writes_stencil || !state.colors};
}

uint64_t Painter::WithDepth(uint64_t in_plane, const DrawCall& call) {
  if (in_plane == 0) return 0;
  Hasher hash;
  hash.Add(in_plane);
  // The one matrix element that PrintInPlane sets to zero, so both prints together cover the whole
  // matrix.
  hash.Add(call.ToWorld(2, 3));
  return hash.Value();
}

bool Painter::LeavesClearUnpainted(const Material& look) {
  // Every program multiplies the vertex's opacity into the pixel's, and blending by it leaves the picture as it was.
  return !(look.Features() & Shader::kOpaque) && look.GetShader()->Stencil != Shader::StencilUse::Write;
}

bool Painter::OpaqueOnlyWithTexture(const DrawCall& call, Vector4& scale_and_offset) {
  // Only the texture's own opacity is multiplied into the vertex's; the other ways of colouring a pixel ignore it.
  constexpr uint32_t kOtherwise =
      Shader::kOpaque | Shader::kGradient | Shader::kDisco | Shader::kGraph | Shader::kMovesVertices;
  const uint32_t features = FeaturesOf(call);
  // The output is written only when the answer is true. A call showing plain white fails here,
  // since FeaturesOf has dropped its texture.
  if (!(features & Shader::kTexture) || (features & kOtherwise) || !LeavesClearUnpainted(*call.Look)) return false;
  static const int kScaleAndOffset = Shader::PropertyToId("_MainTex_ST");
  scale_and_offset = ValueOf(call, kScaleAndOffset);
  return true;
}

const Texture* Painter::PictureOf(const DrawCall& call, Vector4& scale_offset) {
  static const int kMainTextureScaleOffset = Shader::PropertyToId("_MainTex_ST");
  // Most art is drawn from gradients: this is asked of every call in every step.
  if (!(call.Look->Features() & Shader::kTexture)) return nullptr;
  // FeaturesOf can remove the texture switch but never add it, which is why the cheap test above
  // may answer first. Opaque materials are accepted here, unlike in OpaqueOnlyWithTexture.
  const uint32_t features = FeaturesOf(call);
  if (!(features & Shader::kTexture) ||
      (features & (Shader::kGradient | Shader::kGraph | Shader::kDisco | Shader::kMovesVertices)))
    return nullptr;
  scale_offset = ValueOf(call, kMainTextureScaleOffset);
  return &TextureOf(call, kMainTexture);
}

uint64_t Painter::PrintInPlane(const DrawCall& call, WithMesh mesh, WithPicture picture) const {
  const Mesh::Range& range = call.Geometry->Upload()[call.Submesh];
  if (range.Count == 0 || IsFadedOut(call)) return 0;
  const uint32_t features = FeaturesOf(call);
  // Needed for its list of uniforms, and compiled here if nothing has asked for it yet.
  const Program& program = Program::For(features);
  Hasher hash;
  // Hashed whole, because the switches chosen per draw do not show in which program is used.
  hash.Add(features);
  Matrix4 to_world = call.ToWorld;
  to_world(2, 3) = 0;
  hash.Add(to_world.m);
  hash.Add(static_cast<int>(range.Translucent));
  for (const Program::Uniform& uniform : program.Uniforms) {
    if (uniform.Kind == Program::Type::Texture) {
      const Texture& texture = TextureOf(call, uniform.Property);
      if (picture == WithPicture::No && uniform.Property == kMainTexture) {
        // The address tells which texture is shown, so new pixels in the same texture leave this
        // print unchanged.
        hash.Add(reinterpret_cast<uintptr_t>(&texture));
      } else {
        hash.Add(texture.Stamp());
      }
      hash.Add(std::array{static_cast<int>(texture.Wrap), static_cast<int>(texture.Filter),
                          static_cast<int>(texture.Mipmaps)});
    } else {
      hash.Add(ValueOf(call, uniform.Property));
    }
  }
  const State state = StateFor(call, range.Translucent);
  // Added field by field, since the struct has padding between its flags and its integers.
  hash.Add(std::array{state.blends, state.adds, state.colors, state.tests_depth, state.writes_depth,
                      state.reads_stencil, state.writes_stencil});
  hash.Add(std::array{state.stencil_value, state.stencil_mask});
  return mesh == WithMesh::Yes ? AddMesh(hash.Value(), call) : hash.Value();
}

uint64_t Painter::AddMesh(uint64_t apart_from_mesh, const DrawCall& call) {
  if (apart_from_mesh == 0) return 0;
  const Mesh::Range& range = call.Geometry->Upload()[call.Submesh];
  Hasher hash;
  hash.Add(apart_from_mesh);
  hash.Add(call.Geometry->Stamp());
  // Both starting points go in, as this function does not know which order a painter will choose.
  hash.Add(std::array{range.First, range.FirstFromFront, range.Count});
  return hash.Value();
}

// Nearest first lets the depth test reject hidden pixels before they are coloured. It needs both
// testing and writing of depth; blended shapes write none and keep their order, on which their
// result depends.
bool Painter::DrawsFromFront(const DrawCall& call) const {
  const State state = StateFor(call, call.Geometry->Upload()[call.Submesh].Translucent);
  return call.ToWorld(2, 2) > kLeastDepthScale && state.tests_depth && state.writes_depth;
}

void Painter::SendValues(const DrawCall& call) {
  GLenum texture_unit = GL_TEXTURE0;
  for (Program::Uniform& uniform : program_->Uniforms) {
    if (uniform.Kind == Program::Type::Texture) {
      // Units are handed out in list order, which must match the numbers that FindUniforms gave
      // the samplers.
      glActiveTexture(texture_unit++);
      TextureOf(call, uniform.Property).Bind();
      continue;
    }
    const Vector4 value = ValueOf(call, uniform.Property);
    // Bit for bit, so that a NaN or a changed sign of zero is sent too.
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): four floats have no padding.
    if (std::memcmp(&value, &uniform.Value, sizeof(value)) == 0) continue;
    uniform.Value = value;
    if (uniform.Kind == Program::Type::Float) {
      glUniform1f(uniform.Location, value.x);
    } else {
      glUniform4f(uniform.Location, value.x, value.y, value.z, value.w);
    }
  }
}

Painter::State Painter::StateFor(const DrawCall& call, bool translucent) const {
  const Shader& shader = *call.Look->GetShader();
  // A translucent range blends and leaves depth unwritten even when its material is opaque.
  const bool opaque = (call.Look->Features() & Shader::kOpaque) && !translucent;
  State state{.blends = !opaque,
              .adds = shader.Blend == Shader::BlendMode::Additive,
              .colors = shader.Blend != Shader::BlendMode::Invisible,
              .tests_depth = shader.TestsDepth && depth_ == Depth::Tested,
              .writes_depth = opaque,
              .reads_stencil = shader.Stencil == Shader::StencilUse::Read,
              .writes_stencil = shader.Stencil == Shader::StencilUse::Write};
  if (shader.Stencil != Shader::StencilUse::None) {
    // Without stencil use both numbers stay zero, so leftover material values cannot make two
    // equal states look different.
    state.stencil_value = ToInt(ValueOf(call, kStencilValue).x);
    state.stencil_mask = ToInt(ValueOf(call, state.reads_stencil ? kReadMask : kWriteMask).x);
  }
  return state;
}

void Painter::Apply(const State& state) {
  // The remembered state is empty at first, so a painter's first call sends everything.
  if (state == state_) return;
  ++counts.states;
  state_ = state;
  Switch(GL_BLEND, state.blends);
  // Opacity adds up as coverage in both modes: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, state.adds ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glColorMask(state.colors, state.colors, state.colors, state.colors);
  Switch(GL_DEPTH_TEST, state.tests_depth);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(state.writes_depth);
  Switch(GL_STENCIL_TEST, state.reads_stencil || state.writes_stencil);
  glStencilFunc(state.reads_stencil ? GL_EQUAL : GL_ALWAYS, state.stencil_value, state.stencil_mask);
  // A zero mask keeps calls that only read the stencil from changing it.
  glStencilMask(state.writes_stencil ? state.stencil_mask : 0);
  glStencilOp(GL_KEEP, GL_KEEP, state.writes_stencil ? GL_REPLACE : GL_KEEP);
}

void Painter::Clear(std::optional<Color> color, const std::vector<PixelBox>* colour_within) {
  // glClear obeys the write masks, and an earlier draw may have left some of them off.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(0xff);
  // The target as bound, and the part of it that a scissor leaves.
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  const PixelBox whole = PixelBox::Whole(viewport[2], viewport[3]);
  PixelBox cleared = whole;
  const bool clipped = glIsEnabled(GL_SCISSOR_TEST);
  if (clipped) {
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    // Cut to the target for the counters alone: a scissor from -10 with width 50 counts as 0 to
    // 40.
    cleared = {std::max(box[0], 0), std::max(box[1], 0), std::min(box[0] + box[2], whole.right),
               std::min(box[1] + box[3], whole.top)};
  }
  counts.depths_cleared += cleared.Area();
  if (color) glClearColor(color->r, color->g, color->b, color->a);
  // A clear of the whole target costs a software driver far less a pixel than a clear of a part, and clearing colour
  // and depth together less than clearing each.
  if (!color || !colour_within || clipped || (colour_within->size() == 1 && colour_within->front() == whole)) {
    // Under a scissor that is already on, the colour boxes are ignored and that scissor alone
    // limits the clear.
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | (color ? GL_COLOR_BUFFER_BIT : 0));
    if (color) counts.colours_cleared += cleared.Area();
    return;
  }
  glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  if (colour_within->empty()) return;
  glEnable(GL_SCISSOR_TEST);
  for (const PixelBox& box : *colour_within) {
    glScissor(box.left, box.bottom, box.Width(), box.Height());
    glClear(GL_COLOR_BUFFER_BIT);
    counts.colours_cleared += box.Area();
  }
  // The scissor was off on entry whenever this is reached, so this restores it.
  glDisable(GL_SCISSOR_TEST);
}

void Painter::ClearDepth(const std::vector<PixelBox>& within) {
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(0xff);
  glEnable(GL_SCISSOR_TEST);
  for (const PixelBox& box : within) {
    // glScissor refuses a negative width or height and would keep the previous box.
    if (box.IsEmpty()) continue;
    glScissor(box.left, box.bottom, box.Width(), box.Height());
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    counts.depths_cleared += box.Area();
  }
  // Off afterwards even if it was on before, so a caller that clips must turn it on again.
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace kivo::gl
