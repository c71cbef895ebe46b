#include "engine/graphics/still_tiles.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/graphics/display.h"
#include "engine/graphics/gl/context.h"
#include "engine/graphics/gl/painter.h"

namespace kivo {
namespace {

/// Pixels beside a call's mesh that its edges' samples may still touch.
constexpr float kEdgePixels = 2;
/// Tiles kept beyond those in view, on each side.
constexpr int kKeptBeside = 2;
/// Tiles drawn for one picture at most; while more are lacking, the picture is drawn as at rest.
constexpr int kMostAtOnce = 1;
/// A call whose box reaches this far into the margin beside the view must have been seen, if it is still there.
constexpr float kSureInside = 8;
/// Steps after which a print that was out of sight all along is forgotten.
constexpr int64_t kForgotten = 3600;

int64_t tiles_drawn = 0;

int Integer(GLenum what) {
  GLint value = 0;
  glGetIntegerv(what, &value);
  return value;
}

/// The picture with samples that each tile is drawn into before it is resolved into the tile. One for all cameras.
struct Scratch {
  gl::Name frame{gl::Kind::Framebuffer};
  gl::Name colours{gl::Kind::Renderbuffer};
  gl::Name depths{gl::Kind::Renderbuffer};
  int height = 0;
  int samples = -1;

  void Bind(int wanted_height, int wanted_samples) {
    if (wanted_height != height || wanted_samples != samples) {
      height = wanted_height;
      samples = wanted_samples;
      glBindFramebuffer(GL_FRAMEBUFFER, frame.Get());
      const auto attach = [&](gl::Name& buffer, GLenum format, GLenum attachment) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer.Get());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, StillTiles::kWidth, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Get());
      };
      attach(colours, GL_RGBA8, GL_COLOR_ATTACHMENT0);
      attach(depths, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
      if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        height = 0;
        throw gl::Error(fmt::format("OpenGL cannot draw into a tile of {}x{}", StillTiles::kWidth, wanted_height));
      }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, frame.Get());
    glViewport(0, 0, StillTiles::kWidth, height);
    glDisable(GL_SCISSOR_TEST);
  }
};

[[clang::no_destroy]] Scratch scratch;

constexpr const char* kShowVertices = R"(#version 300 es
uniform vec4 area;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
  gl_Position = vec4(mix(area.xy, area.zw, corner), 0.0, 1.0);
}
)";

/// Each pixel exactly as the tile holds it, with its depth.
constexpr const char* kShowPixels = R"(#version 300 es
precision highp float;
precision highp int;
uniform highp sampler2D tile;
uniform highp sampler2D depths;
uniform int shift;
out vec4 colour;
void main() {
  ivec2 texel = ivec2(gl_FragCoord.xy) + ivec2(shift, 0);
  colour = texelFetch(tile, texel, 0);
  gl_FragDepth = texelFetch(depths, texel, 0).r;
}
)";

struct ShowProgram {
  unsigned name = 0;
  int area = -1;
  int shift = -1;
  gl::Name vertices{gl::Kind::VertexArray};
};

ShowProgram& Shower() {
  static ShowProgram program = [] {
    gl::EnsureContext();
    ShowProgram made;
    made.name = glCreateProgram();
    for (const auto& [stage, source] :
         {std::pair(GL_VERTEX_SHADER, kShowVertices), std::pair(GL_FRAGMENT_SHADER, kShowPixels)}) {
      const GLuint shader = glCreateShader(stage);
      glShaderSource(shader, 1, &source, nullptr);
      glCompileShader(shader);
      glAttachShader(made.name, shader);
      glDeleteShader(shader);
    }
    glLinkProgram(made.name);
    GLint linked = 0;
    glGetProgramiv(made.name, GL_LINK_STATUS, &linked);
    if (!linked) throw gl::Error("The program that shows tiles does not link");
    made.area = glGetUniformLocation(made.name, "area");
    made.shift = glGetUniformLocation(made.name, "shift");
    glUseProgram(made.name);
    glUniform1i(glGetUniformLocation(made.name, "tile"), 0);
    glUniform1i(glGetUniformLocation(made.name, "depths"), 1);
    return made;
  }();
  return program;
}

/// Whether drawing `tiled` into a tile, and `live` over the tile later, gives the pixels that drawing both in their
/// order gives. An opaque call's depth goes into the tile with its colour, so what is drawn later is hidden behind it
/// as before (where two tie, the later wins, as in the order of drawing); a blending call must be behind every opaque
/// one drawn later where the two overlap, and drawn before every blending one.
bool DrawnBefore(const CallShape& tiled, const CallShape& live) {
  if (tiled.Special || live.Special) return false;
  // Where two opaque calls tie in depth, the one drawn later wins.
  if (tiled.Opaque) return !live.Opaque || tiled.Order < live.Order || tiled.Near > live.Far || live.Near > tiled.Far;
  if (!live.Opaque) return tiled.Order < live.Order;
  return tiled.TestsDepth && tiled.Near > live.Far;
}

int TileOf(double grid_pixel) { return static_cast<int>(std::floor(grid_pixel / StillTiles::kWidth)); }

}  // namespace

bool StillTiles::Frame::operator==(const Frame& other) const {
  for (int at = 0; at < 16; ++at) {
    // The sideways shift is the camera's scrolling.
    if (at != 12 && world_to_clip.m[at] != other.world_to_clip.m[at]) return false;
  }
  return width == other.width && height == other.height && samples == other.samples && background == other.background;
}

StillTiles::StillTiles() = default;
StillTiles::~StillTiles() = default;

int64_t StillTiles::TilesDrawn() { return tiles_drawn; }

void StillTiles::Reset() {
  tiles_.clear();
  members_.clear();
  seen_.clear();
  fresh_ = true;
}

Matrix4 StillTiles::Aim(const Matrix4& world_to_clip, int width, int height, Color background, bool as_it_stands) {
  const Matrix4& m = world_to_clip;
  in_use_ = false;
  taken_ = false;
  pasted_ = false;
  if (as_it_stands) {
    // Neither moved nor kept: the next frame is held against the frame before this one.
    aligned_ = false;
    return world_to_clip;
  }
  // Only a camera that looks straight along the depth, without perspective, sees the same pixels when it moves aside.
  aligned_ = m(0, 0) > 0 && m(0, 1) == 0 && m(0, 2) == 0 && m(1, 0) == 0 && m(2, 0) == 0 && m(3, 0) == 0 &&
             m(3, 1) == 0 && m(3, 2) == 0 && m(3, 3) == 1 && width > 0 && height > 0;
  if (!aligned_) {
    if (!tiles_.empty() || !members_.empty()) Reset();
    return world_to_clip;
  }
  gl::EnsureContext();
  const Frame frame{world_to_clip, width, height, std::min(Display::AntiAliasing, Integer(GL_MAX_SAMPLES)), background};
  const bool moving = frame == frame_ && m(0, 3) != last_shift_;
  if (!(frame == frame_)) {
    Reset();
    frame_ = frame;
  }
  last_shift_ = m(0, 3);
  // The grid's pixel of a point in the world is its x times m(0, 0) times half the width.
  const double left = (-1.0 - static_cast<double>(m(0, 3))) * width / 2;
  if (!moving) {
    left_ = left;
    return world_to_clip;
  }
  left_ = std::round(left);
  Matrix4 aimed = world_to_clip;
  aimed(0, 3) = static_cast<float>(-1.0 - 2 * left_ / width);
  in_use_ = true;
  return aimed;
}

float StillTiles::Margin() const {
  if (!aligned_) return 0;
  return static_cast<float>(2 * (kWidth + 2 * kEdgePixels)) / (frame_.world_to_clip(0, 0) * frame_.width);
}

void StillTiles::Spoil(const Box& box) {
  for (int index = TileOf(box.left); index <= TileOf(box.right); ++index) {
    if (const auto found = tiles_.find(index); found != tiles_.end()) found->second.spoiled = true;
  }
}

void StillTiles::Leave(const DrawList& list, int shape, std::vector<int>& live) {
  const std::vector<CallShape>& shapes = list.Shapes();
  const uint64_t print = shapes[shape].InWorld;
  if (const auto found = members_.find(print); found != members_.end()) {
    Spoil(found->second.box);
    members_.erase(found);
  }
  for (size_t at = 0; at < shapes.size(); ++at) {
    if (!held_[at] || shapes[at].InWorld != print) continue;
    held_[at] = false;
    live.push_back(static_cast<int>(at));
  }
}

void StillTiles::Take(const DrawList& list) {
  const std::vector<CallShape>& shapes = list.Shapes();
  const int count = static_cast<int>(shapes.size());
  ++step_;
  held_.assign(shapes.size(), false);
  taken_ = aligned_;
  if (!aligned_) return;

  // Only what lies within the margin beside the view was seen.
  const Box seen{static_cast<float>(left_ - kWidth + kSureInside), -INFINITY,
                 static_cast<float>(left_ + frame_.width + kWidth - kSureInside), INFINITY};
  boxes_.resize(shapes.size());
  counts_.clear();
  for (int at = 0; at < count; ++at) {
    const CallShape& shape = shapes[at];
    boxes_[at] = {static_cast<float>(shape.Left + left_) - kEdgePixels, shape.Bottom - kEdgePixels,
                  static_cast<float>(shape.Right + left_) + kEdgePixels, shape.Top + kEdgePixels};
    ++counts_[shape.InWorld];
    Seen& print = seen_.try_emplace(shape.InWorld, Seen{step_, step_, boxes_[at]}).first->second;
    print.last = step_;
  }
  // A print is still while it shows wherever its place is in sight; one not seen for long is forgotten.
  std::erase_if(seen_, [&](const auto& print) {
    return print.second.last != step_ && (print.second.box.Overlaps(seen) || step_ - print.second.last > kForgotten);
  });

  // A held call that is gone, or changed, leaves; the tiles under it are drawn again.
  for (auto member = members_.begin(); member != members_.end();) {
    const auto now = counts_.find(member->first);
    if (!member->second.box.Overlaps(seen) || (now != counts_.end() && now->second >= member->second.count)) {
      ++member;
      continue;
    }
    Spoil(member->second.box);
    member = members_.erase(member);
  }

  std::unordered_map<uint64_t, int> taken;
  std::vector<int> live;
  for (int at = 0; at < count; ++at) {
    const auto member = members_.find(shapes[at].InWorld);
    if (member != members_.end() && taken[shapes[at].InWorld]++ < member->second.count) {
      held_[at] = true;
    } else {
      live.push_back(at);
    }
  }

  // A held call that a live one must be drawn before leaves, and is drawn live too.
  for (size_t next = 0; next < live.size(); ++next) {
    const int drawn = live[next];
    for (int at = 0; at < count; ++at) {
      if (held_[at] && boxes_[at].Overlaps(boxes_[drawn]) && !DrawnBefore(shapes[at], shapes[drawn]))
        Leave(list, at, live);
    }
  }

  // A call that stood still joins, where every live call can be drawn after it: the farthest first, so that what stands
  // in front of it may join after it.
  std::vector<int> joining = live;
  std::ranges::sort(joining, [&](int a, int b) {
    return std::pair(-shapes[a].Near, shapes[a].Order) < std::pair(-shapes[b].Near, shapes[b].Order);
  });
  for (const int at : joining) {
    const CallShape& shape = shapes[at];
    if (shape.Special || (!fresh_ && step_ - seen_.at(shape.InWorld).since < kStillSteps)) continue;
    const bool fits = std::ranges::all_of(live, [&](int other) {
      return other == at || held_[other] || !boxes_[at].Overlaps(boxes_[other]) || DrawnBefore(shape, shapes[other]);
    });
    if (!fits) continue;
    held_[at] = true;
    Member& member = members_[shape.InWorld];
    member.box = boxes_[at];
    ++member.count;
    Spoil(member.box);
  }
  if (count > 0) fresh_ = false;
}

void StillTiles::Draw(DrawList& list, int index, Tile& tile) {
  ++tiles_drawn;
  scratch.Bind(frame_.height, frame_.samples);
  gl::Painter::Clear(frame_.background);
  const Box area{static_cast<float>(index * kWidth), -INFINITY, static_cast<float>((index + 1) * kWidth), INFINITY};
  std::vector<int> drawn;
  for (size_t at = 0; at < held_.size(); ++at) {
    if (held_[at] && boxes_[at].Overlaps(area)) drawn.push_back(static_cast<int>(at));
  }
  // The same transformation, with the tile's part of the grid across clip space.
  Matrix4 world_to_clip = list.WorldToClip();
  world_to_clip(0, 0) = frame_.world_to_clip(0, 0) * static_cast<float>(frame_.width) / kWidth;
  world_to_clip(0, 3) = static_cast<float>(-2 * index - 1);
  list.DrawSome(world_to_clip, drawn);

  if (!tile.texture.Exists()) {
    const auto make = [&](gl::Name& texture, GLenum format, GLenum layout, GLenum type, GLenum attachment) {
      glBindTexture(GL_TEXTURE_2D, texture.Get());
      glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), kWidth, frame_.height, 0, layout, type, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, tile.frame.Get());
      glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture.Get(), 0);
    };
    make(tile.texture, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, GL_COLOR_ATTACHMENT0);
    make(tile.depths, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, GL_DEPTH_STENCIL_ATTACHMENT);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, scratch.frame.Get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, tile.frame.Get());
  glBlitFramebuffer(0, 0, kWidth, frame_.height, 0, 0, kWidth, frame_.height,
                    GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
  tile.spoiled = false;
}

bool StillTiles::Ready(DrawList& list) {
  if (!in_use_ || !taken_) return false;
  int drawn = 0;
  while (drawn < kMostAtOnce && PrepareAhead(list)) ++drawn;
  const int first = TileOf(left_);
  const int last = TileOf(left_ + frame_.width - 1);
  for (int index = first; index <= last; ++index) {
    const auto tile = tiles_.find(index);
    if (tile == tiles_.end() || tile->second.spoiled) return false;
  }
  return true;
}

bool StillTiles::PrepareAhead(DrawList& list) {
  // Only the calls taken since the camera was aimed can be drawn into tiles.
  if (!taken_ || held_.size() != list.Shapes().size()) return false;
  const int first = TileOf(left_);
  const int last = TileOf(left_ + frame_.width - 1);
  std::erase_if(tiles_,
                [&](const auto& tile) { return tile.first < first - kKeptBeside || tile.first > last + kKeptBeside; });
  for (int index = first; index <= last; ++index) {
    Tile& tile = tiles_[index];
    if (!tile.spoiled) continue;
    Draw(list, index, tile);
    return true;
  }
  return false;
}

void StillTiles::Paste() {
  const auto left = static_cast<int>(left_);
  for (int index = TileOf(left_); index <= TileOf(left_ + frame_.width - 1); ++index) {
    Tile& tile = tiles_.at(index);
    const int from = std::max(index * kWidth, left);
    const int to = std::min((index + 1) * kWidth, left + frame_.width);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, tile.frame.Get());
    glBlitFramebuffer(from - index * kWidth, 0, to - index * kWidth, frame_.height, from - left, 0, to - left,
                      frame_.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  pasted_ = true;
}

void StillTiles::Show() {
  if (!in_use_) return;
  ShowProgram& program = Shower();
  glUseProgram(program.name);
  glBindVertexArray(program.vertices.Get());
  glDisable(GL_BLEND);
  // Depth is written, never tested.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_TRUE);
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  const auto left = static_cast<int>(left_);
  const float width = static_cast<float>(frame_.width);
  for (int index = TileOf(left_); index <= TileOf(left_ + frame_.width - 1); ++index) {
    Tile& tile = tiles_.at(index);
    const int from = std::max(index * kWidth - left, 0);
    const int to = std::min((index + 1) * kWidth - left, frame_.width);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, tile.depths.Get());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tile.texture.Get());
    glUniform1i(program.shift, left - index * kWidth);
    glUniform4f(program.area, static_cast<float>(from) / width * 2 - 1, -1, static_cast<float>(to) / width * 2 - 1, 1);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  }
  glBindVertexArray(0);
  glUseProgram(0);
  glDepthFunc(GL_LEQUAL);
}

}  // namespace kivo
