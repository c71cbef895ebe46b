#include "engine/graphics/still_tiles.h"

#include <malloc.h>

#include <GLES3/gl32.h>
#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/graphics/box_joining.h"
#include "engine/graphics/display.h"
#include "engine/graphics/gl/context.h"
#include "engine/graphics/gl/painter.h"
#include "engine/graphics/gl/state.h"

namespace kivo {
namespace {

/// Pixels beside a call's mesh that its edges' samples may still touch.
constexpr float kEdgePixels = 2;
/// Tiles kept beyond those in view, on each side.
constexpr int kKeptBeside = 2;
/// One picture draws into tiles a tile's worth of pixels at most, or in a picture wider than 1280 this part of its
/// pixels: that has more tiles in view, and readies them in as many pictures as one 1280 wide. What more is lacking is
/// drawn as at rest, in its boxes.
constexpr long kPartsReadiedApart = 5;
/// A call whose box reaches this far into the margin beside the view must have been seen, if it is still there.
constexpr float kSureInside = 8;
/// World units along the view within which two held calls that moved by as much moved together.
constexpr float kSameDepth = 1e-5f;
/// Steps after which a print that was out of sight all along is forgotten.
constexpr int64_t kForgotten = 3600;
/// A still call in front of a live one stays out of the tiles while the camera stands still if it is no more than so
/// many times as large.
constexpr float kMostKeptOut = 4;
/// Still calls kept out of the tiles while the camera stands still, at most.
constexpr size_t kMostKeptOutCalls = 256;
/// Held calls that left the tiles while the camera stood still, remembered for whether they come back.
constexpr size_t kMostLeftAtRest = 64;
/// Where the parts of held calls in front of live ones lie, kept for so many pairs at most.
constexpr size_t kMostNearer = 4096;

/// The parts of a tile to be drawn again: two join where one costs less to draw than the two. Each part costs beside
/// its pixels its calls and its resolve into the tile, about 0.2 ms against 80 ns a pixel in the software driver, so
/// that two things that change at once at either end of a tile (a character's eyes and a button in the corner) draw
/// their own boxes and not all that lies between them.
constexpr BoxJoining kPartJoining{4, 2500};

int64_t tiles_drawn = 0;
int64_t pixels_drawn = 0;
std::pair<int, int> last_drawing_picture;
int64_t tiles_shown = 0;

/// The picture with samples that each tile is drawn into before it is resolved into the tile. One for all cameras.
/// It reaches from the tile's lower left corner only as far as what was drawn in it since it was made: a thing that
/// changes while the camera stands still (a blink) draws again a small part of a tile, and making the picture for the
/// whole tile took the driver 3 to 7 ms each time. Its pixels are the tile's own, so they are drawn exactly as in the
/// whole picture.
struct Scratch {
  gl::Name frame{gl::Kind::Framebuffer};
  gl::Name colours{gl::Kind::Renderbuffer};
  gl::Name depths{gl::Kind::Renderbuffer};
  int width = 0;
  int height = 0;
  int samples = -1;
  bool trim_due = false;

  /// Makes it reach at least to the right and the top of `within`, drawing with the tile's whole height.
  void Bind(const PixelBox& within, int tile_height, int wanted_samples) {
    // Grown by the driver's own blocks of 64 pixels, so that a few small parts in a row take one picture. The software
    // driver compiles its resolve anew for each kind of side that it reads from, a power of two or not (40 to 54 ms in
    // the middle of play); before play, sides of a power of two and of the kind of a tile's own are compiled, so where
    // a tile's side is a power of two, the picture's grows to one.
    const auto reach = [](int edge, int most) {
      const int step = std::min((edge + 63) / 64 * 64, most);
      if (!std::has_single_bit(static_cast<unsigned>(most))) return step;
      return std::min(static_cast<int>(std::bit_ceil(static_cast<unsigned>(step))), most);
    };
    const int wanted_width = std::max(reach(within.right, StillTiles::kWidth), wanted_samples == samples ? width : 0);
    const int wanted_height = std::max(reach(within.top, tile_height), wanted_samples == samples ? height : 0);
    if (wanted_width != width || wanted_height != height || wanted_samples != samples) {
      width = wanted_width;
      height = wanted_height;
      samples = wanted_samples;
      glBindFramebuffer(GL_FRAMEBUFFER, frame.Get());
      const auto attach = [&](gl::Name& buffer, GLenum format, GLenum attachment) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer.Get());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Get());
      };
      attach(colours, GL_RGBA8, GL_COLOR_ATTACHMENT0);
      attach(depths, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
      if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        const std::string message = fmt::format("OpenGL cannot draw into a tile of {}x{}", width, height);
        width = height = 0;
        samples = -1;
        throw gl::Error(message);
      }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, frame.Get());
    // The whole tile, wherever the picture ends: its pixels sample the world as the whole picture's would.
    glViewport(0, 0, StillTiles::kWidth, tile_height);
    glDisable(GL_SCISSOR_TEST);
  }

  bool Made() const { return samples >= 0; }

  /// Gives the picture back: it holds as much as eight tiles, and a tile drawn later clears what it draws in.
  void Release() {
    frame.Release();
    colours.Release();
    depths.Release();
    // One of less than a megabyte stays among the allocator's free blocks, for the next one.
    trim_due = trim_due || int64_t{width} * height * samples >= kTrimmedFrom;
    width = height = 0;
    samples = -1;
  }

  /// The allocator keeps what is freed, for the driver's large blocks of every frame, and the driver lets the picture
  /// go only once the next picture is drawn; then it is handed back, as it comes back only when the camera next moves.
  void TrimAfter(int64_t released, int64_t now) {
    if (trim_due && now > released) {
      trim_due = false;
      malloc_trim(0);
    }
  }

  /// Samples of a picture given back, with their colour and depth, that are worth handing back to the system: a
  /// megabyte.
  static constexpr int64_t kTrimmedFrom = int64_t{1} << 17;
};

[[clang::no_destroy]] Scratch scratch;

constexpr const char* kShowVertices = R"(#version 300 es
uniform vec4 area;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
  gl_Position = vec4(mix(area.xy, area.zw, corner), 1.0, 1.0);
}
)";

/// Each pixel exactly as the tile holds it.
constexpr const char* kShowPixels = R"(#version 300 es
precision highp float;
precision highp int;
uniform highp sampler2D tile;
uniform int shift;
out vec4 colour;
void main() {
  colour = texelFetch(tile, ivec2(gl_FragCoord.xy) + ivec2(shift, 0), 0);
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
    return made;
  }();
  return program;
}

/// Whether drawing `tiled` into a tile, and `live` over the tile later, gives the pixels that drawing both in their
/// order gives. The tiles hold no depth, so `live` must lie wholly in front of `tiled`; and `tiled` must come first in
/// the order of drawing, unless it is hidden behind `live` by the depth that `live` writes.
bool DrawnBefore(const CallShape& tiled, const CallShape& live) {
  if (tiled.Special || live.Special || !(tiled.Near > live.Far)) return false;
  return tiled.Order < live.Order || (tiled.TestsDepth && live.Opaque);
}

int TileOf(double grid_pixel) { return static_cast<int>(std::floor(grid_pixel / StillTiles::kWidth)); }

}  // namespace

bool StillTiles::Frame::operator==(const Frame& other) const {
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      // The sideways shift is the camera's scrolling; the tiles hold no depth, so its range of depth may change.
      if ((row == 0 && column == 3) || (row == 2 && (column == 2 || column == 3))) continue;
      if (world_to_clip(row, column) != other.world_to_clip(row, column)) return false;
    }
  }
  return Picture() == other.Picture();
}

StillTiles::StillTiles() = default;
StillTiles::~StillTiles() = default;

int64_t StillTiles::TilesDrawn() { return tiles_drawn; }

int64_t StillTiles::PixelsDrawn() { return pixels_drawn; }

int64_t StillTiles::TilesShown() { return tiles_shown; }

bool StillTiles::HoldsDrawingPicture() { return scratch.Made(); }

std::pair<int, int> StillTiles::LastDrawingPicture() { return last_drawing_picture; }

void StillTiles::Reset() {
  tiles_.clear();
  members_.clear();
  left_at_rest_.clear();
  seen_.clear();
  nearer_.clear();
  reaching_.assign(reaching_.size(), {});
  stale_beside_ = false;
  last_seen_ = {INFINITY, INFINITY, -INFINITY, -INFINITY};
  fresh_ = true;
}

Matrix4 StillTiles::Aim(const Matrix4& world_to_clip, int width, int height, Color background, bool as_it_stands,
                        bool at_rest) {
  const Matrix4& m = world_to_clip;
  ++frames_;
  in_use_ = false;
  at_rest_ = false;
  resting_ = false;
  taken_ = false;
  pasted_ = false;
  readied_ = false;
  if (as_it_stands) {
    // Neither moved nor kept: the next frame is held against the frame before this one.
    aligned_ = false;
    return world_to_clip;
  }
  // Only a camera that looks straight along the depth, without perspective, sees the same pixels when it moves aside.
  wide_ = false;
  aligned_ = m(0, 0) > 0 && m(0, 1) == 0 && m(0, 2) == 0 && m(1, 0) == 0 && m(2, 0) == 0 && m(3, 0) == 0 &&
             m(3, 1) == 0 && m(3, 2) == 0 && m(3, 3) == 1 && m(2, 2) != 0 && width > 0 && height > 0;
  if (!aligned_) {
    if (!tiles_.empty() || !members_.empty()) Reset();
    ReleaseSamples();
    return world_to_clip;
  }
  gl::EnsureContext();
  const Frame frame{world_to_clip, width, height, std::min(Display::AntiAliasing, gl::Integer(GL_MAX_SAMPLES)),
                    background};
  const bool moving = frame == frame_ && m(0, 3) != last_shift_;
  const bool same = frame == frame_;
  if (!same || (moving && stale_beside_)) {
    Reset();
  }
  still_frames_ = same && !moving ? still_frames_ + 1 : 0;
  frame_ = frame;
  last_shift_ = m(0, 3);
  // The pixel of a point in the world is its x times m(0, 0) times half the width; the grid's pixels lie `fraction_`
  // beside those.
  const double left = (-1.0 - static_cast<double>(m(0, 3))) * width / 2;
  // A camera that has come to rest between the grid's pixels lays the grid where it stands: at once while nothing is
  // drawn yet, or once it has stood there a while, so that a camera that only stops for a moment keeps its tiles.
  if (!moving && left - fraction_ != std::round(left - fraction_) && (fresh_ || still_frames_ >= kStillSteps)) {
    fraction_ = left - std::floor(left);
    Reset();
  }
  left_ = moving ? std::round(left - fraction_) : left - fraction_;
  const bool on_grid = left_ == std::round(left_);
  // At rest on the grid, the tiles show the view exactly where it is.
  const bool shown = moving || (at_rest && on_grid);
  at_rest_ = shown && !moving;
  resting_ = !moving && !at_rest && on_grid;
  at_rest_ ? KeepSamples() : ReleaseSamples();
  // Beside the view only while the tiles are shown over all of it, a still call is to join them, or some in view are to
  // be drawn ahead.
  wide_ = shown || join_due_;
  for (int index = FirstInView(); !wide_ && index <= LastInView(); ++index) {
    const auto tile = tiles_.find(index);
    wide_ = tile == tiles_.end() || !tile->second.spoiled.empty();
  }
  if (!shown && !resting_) return world_to_clip;
  in_use_ = true;
  if (!moving) return world_to_clip;
  Matrix4 aimed = world_to_clip;
  aimed(0, 3) = static_cast<float>(-1.0 - 2 * (left_ + fraction_) / width);
  return aimed;
}

float StillTiles::Margin() const {
  if (!aligned_ || !wide_) return 0;
  return static_cast<float>(2 * (kWidth + 2 * kEdgePixels)) / (frame_.world_to_clip(0, 0) * frame_.width);
}

int StillTiles::FirstInView() const { return TileOf(left_); }

int StillTiles::LastInView() const { return TileOf(left_ + frame_.width - 1); }

void StillTiles::Spoil(const Box& spoiled) {
  Box box = spoiled;
  if (at_rest_) {
    // Only the view is shown while the camera stands still: the tiles beside it are drawn again once it moves.
    box.left = std::max(box.left, static_cast<float>(left_));
    box.right = std::min(box.right, static_cast<float>(left_ + frame_.width));
    stale_beside_ = stale_beside_ || box.left != spoiled.left || box.right != spoiled.right;
    if (!(box.left < box.right)) return;
  }
  for (int index = TileOf(box.left); index <= TileOf(box.right); ++index) {
    const auto found = tiles_.find(index);
    if (found == tiles_.end()) continue;
    const float left = static_cast<float>(index * kWidth);
    const auto pixel = [](float at, int size) {
      return static_cast<int>(std::clamp(at, 0.0f, static_cast<float>(size)));
    };
    const PixelBox area{pixel(std::floor(box.left - left), kWidth), pixel(std::floor(box.bottom), frame_.height),
                        pixel(std::ceil(box.right - left), kWidth), pixel(std::ceil(box.top), frame_.height)};
    JoinBox(found->second.spoiled, area, kPartJoining);
  }
}

void StillTiles::AddSpoiled(std::vector<PixelBox>& boxes) const {
  const auto left = static_cast<int>(left_);
  for (int index = FirstInView(); index <= LastInView(); ++index) {
    const auto tile = tiles_.find(index);
    const auto add = [&](const PixelBox& area) {
      const PixelBox shown{std::max(index * kWidth + area.left - left, 0), std::max(area.bottom, 0),
                           std::min(index * kWidth + area.right - left, frame_.width),
                           std::min(area.top, frame_.height)};
      if (!shown.IsEmpty()) boxes.push_back(shown);
    };
    if (tile == tiles_.end()) {
      add({0, 0, kWidth, frame_.height});
      continue;
    }
    for (const PixelBox& area : tile->second.spoiled) add(area);
  }
}

void StillTiles::Take(const DrawList& list) {
  const std::vector<CallShape>& shapes = list.Shapes();
  const int count = static_cast<int>(shapes.size());
  taken_ = aligned_;
  if (!aligned_) {
    held_.assign(shapes.size(), false);
    return;
  }
  // While the camera stands still and its calls are those of the step before, nothing joins or leaves: the step is
  // left out, as if it had not been.
  uint64_t print = 0x71E5;
  const auto mix = [&](auto value) {
    uint64_t word = 0;
    std::memcpy(&word, &value, std::min(sizeof(word), sizeof(value)));
    print = (print ^ word) * 0x9E3779B97F4A7C15ull;
  };
  for (const float value : list.WorldToClip().m) mix(value);
  for (const CallShape& shape : shapes) {
    mix(shape.InPlane);
    mix(shape.Near);
    mix(shape.Far);
  }
  if (std::exchange(taken_print_, print) == print && !wide_ && (!in_use_ || (resting_ && boxed_ready_)) && !fresh_ &&
      held_.size() == shapes.size())
    return;
  ++step_;
  held_.assign(shapes.size(), false);

  // Only what lies within the margin beside the view was seen.
  const float beside = wide_ ? kWidth - kSureInside : -kSureInside;
  const Box seen{static_cast<float>(left_ - beside), -INFINITY, static_cast<float>(left_ + frame_.width + beside),
                 INFINITY};
  boxes_.resize(shapes.size());
  // The prints of this step in order, so that counting them asks for no memory.
  prints_.clear();
  by_print_.clear();
  for (int at = 0; at < count; ++at) by_print_.emplace_back(shapes[at].InPlane, at);
  std::ranges::sort(by_print_);
  for (const auto& [print, at] : by_print_) prints_.push_back(print);
  first_of_.resize(shapes.size());
  for (size_t place = 0; place < by_print_.size(); ++place) {
    const bool first = place == 0 || by_print_[place - 1].first != by_print_[place].first;
    first_of_[by_print_[place].second] = first ? static_cast<int>(place) : first_of_[by_print_[place - 1].second];
  }
  // Each call's entry in a table kept in the order of the prints.
  const auto find_in = [&](auto& table, auto& found) {
    found.assign(shapes.size(), nullptr);
    auto entry = table.begin();
    for (const auto& [print, at] : by_print_) {
      while (entry != table.end() && entry->first < print) ++entry;
      if (entry != table.end() && entry->first == print) found[at] = &entry->second;
    }
  };
  for (int at = 0; at < count; ++at) {
    const CallShape& shape = shapes[at];
    boxes_[at] = {static_cast<float>(shape.Left + left_) - kEdgePixels, shape.Bottom - kEdgePixels,
                  static_cast<float>(shape.Right + left_) + kEdgePixels, shape.Top + kEdgePixels};
    seen_.Take(shape.InPlane, Seen{frames_, step_, boxes_[at], !boxes_[at].Overlaps(last_seen_)}).last = step_;
  }
  // A print is still while it shows wherever its place is in sight; one not seen for long is forgotten.
  seen_.EraseIf([&](uint64_t, const Seen& print) {
    return print.last != step_ && (print.box.Overlaps(seen) || step_ - print.last > kForgotten);
  });

  // A held call that is gone, or changed, leaves; the tiles under it are drawn again. The members come in the order
  // of their prints, as `prints_` does.
  auto counted = prints_.begin();
  members_.EraseIf([&](uint64_t print, const Member& member) {
    while (counted != prints_.end() && *counted < print) ++counted;
    if (!member.box.Overlaps(seen)) return false;
    auto end = counted;
    while (end != prints_.end() && *end == print) ++end;
    if (end - counted >= member.count) return false;
    Spoil(member.box);
    if (resting_) {
      if (left_at_rest_.size() == kMostLeftAtRest) left_at_rest_.erase(left_at_rest_.begin());
      left_at_rest_.emplace_back(print, frames_);
    }
    return true;
  });
  if (!resting_) left_at_rest_.clear();
  find_in(seen_, seen_of_);
  find_in(members_, member_of_);

  // Whether triangles of a held call that reach as near as the depth paint within a live call's box, as a step at rest
  // asks again and again of the same calls.
  const auto reaches = [&](int still, float depth, int live) {
    const Box& box = boxes_[live];
    uint64_t key = shapes[still].InPlane;
    for (const float value : {shapes[still].Near, shapes[still].Far, depth, box.left, box.bottom, box.right, box.top,
                              static_cast<float>(left_)})
      key = (key ^ std::bit_cast<uint32_t>(value)) * 0x9E3779B97F4A7C15ull;
    key |= 1;
    if (reaching_.empty()) reaching_.resize(kMostNearer);
    Reaching& slot = reaching_[key % reaching_.size()];
    if (slot.key != key) {
      const auto left = static_cast<float>(left_);
      slot = {key, list.NearerWithin(still, depth, box.left - left, box.bottom, box.right - left, box.top)};
    }
    return slot.reaches;
  };
  // Whether a held call is drawn before a live one in its box, as the tiles need. At rest, a held call that reaches in
  // front of the live one only elsewhere (a landscape's nearer hills below the clouds) lies behind it in its box.
  const auto drawn_before = [&](int still, int live) {
    const CallShape& tiled = shapes[still];
    const CallShape& moving = shapes[live];
    if (DrawnBefore(tiled, moving)) return true;
    if (!(at_rest_ || resting_) || tiled.Special || moving.Special) return false;
    // Drawn after the live one and over it, at any depth, where both paint: standing still on the grid, one whose
    // triangles paint nothing in the live one's box (the shading on a hill before a cloud in the sky) is drawn before
    // it as well.
    if (!(tiled.Order < moving.Order || (tiled.TestsDepth && moving.Opaque)))
      return resting_ && !reaches(still, INFINITY, live);
    uint64_t key = tiled.InPlane;
    for (const float value : {tiled.Near, tiled.Far, moving.Far})
      key = (key ^ std::bit_cast<uint32_t>(value)) * 0x9E3779B97F4A7C15ull;
    if (nearer_.size() > kMostNearer) nearer_.clear();
    const auto [found, made] = nearer_.try_emplace(key);
    if (made) {
      const CallShape part = list.NearerPart(still, moving.Far);
      found->second = part.Left <= part.Right
                          ? Box{static_cast<float>(part.Left + left_) - kEdgePixels, part.Bottom - kEdgePixels,
                                static_cast<float>(part.Right + left_) + kEdgePixels, part.Top + kEdgePixels}
                          : Box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    }
    if (!found->second.Overlaps(boxes_[live])) return true;
    // Where the boxes meet, whether the triangles do.
    return !reaches(still, moving.Far, live);
  };
  // Standing still on the grid, an opaque held call drawn before a live one that it may hide (a hill before a drifting
  // cloud, a wall around the window that the sun shows in) is drawn into the depth alone over the tiles, before what
  // they do not hold: the live call is then hidden behind it sample by sample as when drawn whole, and where it is
  // hidden the tiles show the still call. Only a pixel on the still call's edge differs, as the tile holds its resolved
  // colour for all of its samples.
  const auto hides_by_depth = [&](int still, int live) {
    const CallShape& tiled = shapes[still];
    const CallShape& moving = shapes[live];
    return resting_ && tiled.Opaque && tiled.TestsDepth && !tiled.Special && !moving.Special && moving.TestsDepth &&
           tiled.Order < moving.Order;
  };

  // At rest, what moves keeps moving where it is (clouds that drift, a parade that walks by). A still call that must be
  // drawn after a live one larger than itself (or, for boxes of change, not over four times as large: a tree in front
  // of a cloud, but not the wall around a window) stays out of the tiles while they meet, and is drawn with it: the
  // live one is then drawn over the tiles, rather than its box as at rest with all that lies there. For boxes of change
  // it stays out until the camera moves: live things come and go beside it, and it would join and leave again with
  // each.
  if (!resting_ || kept_out_.size() > kMostKeptOutCalls) kept_out_.clear();
  if (at_rest_ || resting_) {
    const float larger = at_rest_ ? 1 : kMostKeptOut;
    const auto area = [](const Box& box) { return (box.right - box.left) * (box.top - box.bottom); };
    live_.clear();
    stays_live_.assign(shapes.size(), false);
    for (int at = 0; at < count; ++at) {
      const CallShape& shape = shapes[at];
      const Seen& print = *seen_of_[at];
      const bool joins = !shape.Special && (fresh_ || print.revealed || frames_ - print.since >= kStillSteps);
      stays_live_[at] = !member_of_[at] && !joins;
      if (stays_live_[at] && !shape.Special) live_.push_back(at);
    }
    // One kept out is drawn with what moves, so that a still call that must be drawn after it stays out as well (the
    // armchair's translucent side over the yeti before the fire): else the one kept out would be drawn with all that
    // lies in its box, and so would the change beside it.
    for (int still = 0; still < count; ++still) {
      if (stays_live_[still]) continue;
      bool out = false;
      for (const int live : live_) {
        if (!boxes_[still].Overlaps(boxes_[live]) || !(area(boxes_[still]) < larger * area(boxes_[live])) ||
            drawn_before(still, live) || hides_by_depth(still, live))
          continue;
        if (std::ranges::find(kept_out_, shapes[still].InPlane) == kept_out_.end())
          kept_out_.push_back(shapes[still].InPlane);
        out = true;
        break;
      }
      if (out && !shapes[still].Special) live_.push_back(still);
    }
    bool left = false;
    for (const uint64_t print : kept_out_) {
      const Member* member = members_.Find(print);
      if (!member) continue;
      Spoil(member->box);
      members_.Erase(print);
      left = true;
    }
    if (left) find_in(members_, member_of_);
  }

  // Depth along the view in world units, which the camera's range of depth does not change.
  const Matrix4& m = list.WorldToClip();
  const auto depth = [&](float clip) { return (clip - m(2, 3)) / m(2, 2); };
  // For each print, by its first place in `prints_`, how many of its calls the tiles were found to hold.
  taken_counts_.assign(prints_.size(), 0);
  live_.clear();
  moved_.clear();
  placed_.assign(shapes.size(), nullptr);
  for (int at = 0; at < count; ++at) {
    Member* const member = member_of_[at];
    const int taken = member ? taken_counts_[first_of_[at]]++ : 0;
    if (!member || taken >= member->count) {
      live_.push_back(at);
      continue;
    }
    held_[at] = true;
    Placed& placed = member->placed[taken];
    placed_[at] = &placed;
    const Placed now{depth(shapes[at].Near), depth(shapes[at].Far)};
    if (now.near != placed.near || now.far != placed.far) moved_.push_back({at, placed});
    placed = now;
  }
  // A held call that only came nearer or went farther stays in the tiles, as they are drawn from its print in the
  // plane: unless it passed another held call that it meets, or now meets one in depth, where the tiles are drawn
  // again.
  const auto order = [](const Placed& a, const Placed& b) { return a.far < b.near ? -1 : b.far < a.near ? 1 : 0; };
  for (const auto& [at, before] : moved_) {
    const Placed& now = *placed_[at];
    for (int other = 0; other < count; ++other) {
      if (other == at || !held_[other] || !boxes_[at].Overlaps(boxes_[other])) continue;
      const auto was = std::ranges::find(moved_, other, &std::pair<int, Placed>::first);
      const Placed& other_now = *placed_[other];
      const Placed& other_before = was == moved_.end() ? other_now : was->second;
      // Two that moved together (the parts of one thing, or a room whose depths were laid out anew) stay as they were.
      const bool together = std::abs((now.near - other_now.near) - (before.near - other_before.near)) < kSameDepth &&
                            std::abs((now.far - other_now.far) - (before.far - other_before.far)) < kSameDepth;
      const int relation = order(now, other_now);
      if (together || (relation != 0 && relation == order(before, other_before))) continue;
      Spoil(boxes_[at]);
      break;
    }
  }

  // A call that stood still joins. Only while the calls beside the view are seen too, as far as the tiles in view
  // reach, since the tiles are drawn from them: at rest, the next frame sees beside the view for it.
  join_due_ = false;
  for (const int at : live_) {
    const CallShape& shape = shapes[at];
    const Seen& print = *seen_of_[at];
    if (shape.Special || (!fresh_ && !print.revealed && frames_ - print.since < kStillSteps)) continue;
    if (std::ranges::find(kept_out_, shape.InPlane) != kept_out_.end()) continue;
    if (resting_ && std::ranges::any_of(left_at_rest_, [&](const std::pair<uint64_t, int64_t>& left) {
          return left.first == shape.InPlane && print.since - left.second <= kStillSteps;
        })) {
      kept_out_.push_back(shape.InPlane);
      continue;
    }
    if (!wide_) {
      join_due_ = true;
      break;
    }
    held_[at] = true;
    Member& member = members_.Take(shape.InPlane);
    member.box = boxes_[at];
    ++member.count;
    member.placed.push_back({depth(shape.Near), depth(shape.Far)});
    Spoil(member.box);
  }
  if (count > 0) fresh_ = false;
  last_seen_ = seen;

  // A live call that a call in the tiles must be drawn after (a pane of glass before it, a wall over what shows through
  // its window, a thing in front of it) is drawn within its box as at rest, the tiles' calls and all.
  boxed_.assign(shapes.size(), false);
  depth_first_.assign(shapes.size(), false);
  boxed_ready_ = in_use_;
  if (!in_use_) return;
  held_calls_.clear();
  for (int at = 0; at < count; ++at) {
    if (held_[at]) held_calls_.push_back(at);
  }
  for (const int at : live_) {
    if (held_[at]) continue;
    for (const int other : held_calls_) {
      if (!boxes_[other].Overlaps(boxes_[at]) || drawn_before(other, at)) continue;
      // Its depth is harmless to any other live call over the tiles: one that it lies behind, or one drawn in its box.
      if (hides_by_depth(other, at)) {
        depth_first_[other] = true;
        continue;
      }
      boxed_[at] = true;
      break;
    }
  }
}

long StillTiles::Draw(DrawList& list, int index, Tile& tile) {
  ++tiles_drawn;
  // The same transformation, with the tile's part of the grid across clip space.
  Matrix4 world_to_clip = list.WorldToClip();
  world_to_clip(0, 0) = frame_.world_to_clip(0, 0) * static_cast<float>(frame_.width) / kWidth;
  world_to_clip(0, 3) = static_cast<float>(-2.0 * index - 1 - 2 * fraction_ / kWidth);
  if (!tile.texture.Exists()) tile.spoiled.assign(1, {0, 0, kWidth, frame_.height});
  PixelBox spoiled;
  while (spoiled.IsEmpty() && !tile.spoiled.empty()) {
    spoiled = tile.spoiled.back().Meet({0, 0, kWidth, frame_.height});
    tile.spoiled.pop_back();
  }
  if (spoiled.IsEmpty()) return 0;
  pixels_drawn += spoiled.Area();

  scratch.Bind(spoiled, frame_.height, frame_.samples);
  last_drawing_picture = {scratch.width, scratch.height};
  glEnable(GL_SCISSOR_TEST);
  glScissor(spoiled.left, spoiled.bottom, spoiled.Width(), spoiled.Height());
  gl::Painter::Clear(frame_.background);
  const auto left = static_cast<float>(index * kWidth);
  const Box area{left + static_cast<float>(spoiled.left), static_cast<float>(spoiled.bottom),
                 left + static_cast<float>(spoiled.right), static_cast<float>(spoiled.top)};
  std::vector<int> drawn;
  for (size_t at = 0; at < held_.size(); ++at) {
    if (held_[at] && boxes_[at].Overlaps(area)) drawn.push_back(static_cast<int>(at));
  }
  list.DrawSome(world_to_clip, drawn, spoiled, kWidth, frame_.height);
  glDisable(GL_SCISSOR_TEST);
  if (SamplesFit()) {
    CopyToSamples(index, spoiled);
    tile.in_samples = tile.in_samples || spoiled == PixelBox{0, 0, kWidth, frame_.height};
  }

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
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, scratch.frame.Get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, tile.frame.Get());
  glBlitFramebuffer(spoiled.left, spoiled.bottom, spoiled.right, spoiled.top, spoiled.left, spoiled.bottom,
                    spoiled.right, spoiled.top, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  return spoiled.Area();
}

bool StillTiles::Ready(DrawList& list) {
  if (!in_use_ || !taken_) return false;
  if (std::exchange(readied_, true)) return true;
  // What is still spoiled after these is drawn as at rest, in its boxes.
  const long most = std::max(static_cast<long>(kWidth) * frame_.height,
                             static_cast<long>(frame_.width) * frame_.height / kPartsReadiedApart);
  for (long drawn = 0; drawn < most;) {
    const long area = PrepareAhead(list);
    if (area == 0) break;
    drawn += area;
  }
  return true;
}

long StillTiles::PrepareAhead(DrawList& list) {
  // Only the calls taken since the camera was aimed, as far beside the view as a tile reaches, can be drawn into tiles.
  if (!taken_ || !wide_ || held_.size() != list.Shapes().size()) {
    ReleaseAtRest();
    return 0;
  }
  const int first = FirstInView();
  const int last = LastInView();
  std::erase_if(tiles_,
                [&](const auto& tile) { return tile.first < first - kKeptBeside || tile.first > last + kKeptBeside; });
  for (int index = first; index <= last; ++index) {
    Tile& tile = tiles_[index];
    if (!tile.spoiled.empty()) {
      const long drawn = Draw(list, index, tile);
      ReleaseAtRest();
      return drawn;
    }
  }
  return 0;
}

bool StillTiles::Waiting() const {
  for (int index = FirstInView(); index <= LastInView(); ++index) {
    const auto found = tiles_.find(index);
    if (found == tiles_.end() || !found->second.spoiled.empty()) return true;
  }
  return false;
}

void StillTiles::ReleaseAtRest() {
  scratch.TrimAfter(released_, frames_);
  if (!aligned_ || (in_use_ && !resting_) || Waiting() || !scratch.Made()) return;
  scratch.Release();
  released_ = frames_;
}

void StillTiles::Paste() {
  const auto left = static_cast<int>(left_);
  for (int index = FirstInView(); index <= LastInView(); ++index) {
    // One not drawn yet is drawn in its box.
    const auto found = tiles_.find(index);
    if (found == tiles_.end() || !found->second.texture.Exists()) continue;
    Tile& tile = found->second;
    const int from = std::max(index * kWidth, left);
    const int to = std::min((index + 1) * kWidth, left + frame_.width);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, tile.frame.Get());
    glBlitFramebuffer(from - index * kWidth, 0, to - index * kWidth, frame_.height, from - left, 0, to - left,
                      frame_.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  pasted_ = true;
}

void StillTiles::Show(const PixelBox* within) {
  if (!in_use_) return;
  const PixelBox box = within ? *within : PixelBox::Whole(frame_.width, frame_.height);
  const bool copied = ShowSamples(std::span(&box, 1));
  // The depth and the stencil are cleared, so that what is drawn over the tiles lies in front of them, and the tiles
  // then write colour alone: the software driver clears them in a third of the time that writing them with each of
  // the tiles' samples takes.
  gl::Painter::Clear(std::nullopt);
  if (copied) return;
  ShowProgram& program = Shower();
  glUseProgram(program.name);
  glBindVertexArray(program.vertices.Get());
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  const auto left = static_cast<int>(left_);
  const float width = static_cast<float>(frame_.width);
  for (int index = FirstInView(); index <= LastInView(); ++index) {
    const auto found = tiles_.find(index);
    if (found == tiles_.end() || !found->second.texture.Exists()) continue;
    Tile& tile = found->second;
    const int from = std::max(index * kWidth - left, 0);
    const int to = std::min((index + 1) * kWidth - left, frame_.width);
    // Each quad costs the software driver as much as many pixels, scissored or not.
    if (within && (to <= within->left || from >= within->right)) continue;
    ++tiles_shown;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tile.texture.Get());
    glUniform1i(program.shift, left - index * kWidth);
    glUniform4f(program.area, static_cast<float>(from) / width * 2 - 1, -1, static_cast<float>(to) / width * 2 - 1, 1);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  }
  glBindVertexArray(0);
  glUseProgram(0);
}

void StillTiles::KeepSamples() {
  if (SamplesFit()) return;
  ReleaseSamples();
  glBindRenderbuffer(GL_RENDERBUFFER, samples_.colours.Get());
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, frame_.samples, GL_RGBA8, frame_.width, frame_.height);
  // The driver may give more samples than asked for: the screen's picture is asked for as many.
  glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &samples_.samples);
  samples_.made_for = SamplesWanted();
  // What the tiles in view hold is drawn again, and so copied in.
  for (int index = FirstInView(); index <= LastInView(); ++index) {
    const auto found = tiles_.find(index);
    if (found != tiles_.end()) found->second.spoiled.assign(1, {0, 0, kWidth, frame_.height});
  }
}

void StillTiles::ReleaseSamples() {
  if (!samples_.Made()) return;
  samples_.colours.Release();
  samples_.made_for = {};
  samples_.samples = 0;
  for (auto& [index, tile] : tiles_) tile.in_samples = false;
}

bool StillTiles::SamplesFit() const { return samples_.Made() && samples_.made_for == SamplesWanted(); }

void StillTiles::CopyToSamples(int index, const PixelBox& part) {
  if (!SamplesFit()) return;
  // The tile's pixel x is the view's x + shift.
  const int shift = index * kWidth - static_cast<int>(left_);
  const PixelBox in_view = PixelBox{part.left + shift, part.bottom, part.right + shift, part.top}.Meet(
      PixelBox::Whole(frame_.width, frame_.height));
  if (in_view.IsEmpty()) return;
  glCopyImageSubData(scratch.colours.Get(), GL_RENDERBUFFER, 0, in_view.left - shift, in_view.bottom, 0,
                     samples_.colours.Get(), GL_RENDERBUFFER, 0, in_view.left, in_view.bottom, 0, in_view.Width(),
                     in_view.Height(), 1);
}

void StillTiles::Show(std::span<const PixelBox> boxes) {
  glEnable(GL_SCISSOR_TEST);
  // Copied all before any is cleared: the software driver draws what waits in a picture before it copies into it.
  if (in_use_ && ShowSamples(boxes)) {
    for (const PixelBox& box : boxes) {
      glScissor(box.left, box.bottom, box.Width(), box.Height());
      gl::Painter::Clear(std::nullopt);
    }
    return;
  }
  for (const PixelBox& box : boxes) {
    glScissor(box.left, box.bottom, box.Width(), box.Height());
    Show(&box);
  }
}

bool StillTiles::ShowSamples(std::span<const PixelBox> boxes) {
  if (!at_rest_ || !SamplesFit()) return false;
  const auto left = static_cast<int>(left_);
  int reaching = 0;
  for (const PixelBox& box : boxes) {
    for (int index = FirstInView(); index <= LastInView(); ++index) {
      const int from = std::max(index * kWidth - left, 0);
      const int to = std::min((index + 1) * kWidth - left, frame_.width);
      if (to <= box.left || from >= box.right) continue;
      const auto found = tiles_.find(index);
      if (found == tiles_.end() || !found->second.texture.Exists() || !found->second.in_samples) return false;
      ++reaching;
    }
  }
  // Samples are copied only between pictures of the same kind.
  GLint type = 0, target = 0, samples = 0;
  GLint viewport[4] = {};
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                        GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
  if (type != GL_RENDERBUFFER) return false;
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                        GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &target);
  glGetIntegerv(GL_SAMPLES, &samples);
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (samples != samples_.samples || viewport[2] != frame_.width || viewport[3] != frame_.height) return false;
  tiles_shown += reaching;
  for (const PixelBox& within : boxes) {
    const PixelBox box = within.Meet(PixelBox::Whole(frame_.width, frame_.height));
    if (box.IsEmpty()) continue;
    glCopyImageSubData(samples_.colours.Get(), GL_RENDERBUFFER, 0, box.left, box.bottom, 0, static_cast<GLuint>(target),
                       GL_RENDERBUFFER, 0, box.left, box.bottom, 0, box.Width(), box.Height(), 1);
  }
  return true;
}

}  // namespace kivo
