#include "engine/graphics/camera.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <bit>

#include "engine/data/register.h"
#include "engine/graphics/display.h"
#include "engine/graphics/gl/painter.h"
#include "engine/graphics/gl/render_target.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/still_tiles.h"
#include "engine/graphics/texture.h"
#include "engine/input/screen.h"
#include "engine/scene/lifecycle.h"

namespace kivo {
namespace {

/// How far beside its bounds the globe may lean a thing, for each unit of its height.
constexpr float kBendReach = 1;
/// Most renderers stand as they stood, and a walk over them would wait for each one's memory in turn: it asks for the
/// renderer so many ahead.
constexpr size_t kReadAhead = 8;
/// The calls of the renderers in view read a chain of pointers: the walk asks for each renderer farther ahead.
constexpr size_t kCallsAhead = 10;

[[clang::no_destroy]] List<Ref<Camera>> enabled_cameras;
/// How many cameras are culling or calling back: until the outermost is done, the renderers' gaps stay.
int preparing = 0;

/// Bit for bit, as its six floats lie.
bool SameBits(const Bounds& a, const Bounds& b) {
  using Bits = std::array<uint32_t, 6>;
  static_assert(sizeof(Bounds) == sizeof(Bits));
  return std::bit_cast<Bits>(a) == std::bit_cast<Bits>(b);
}

}  // namespace

REGISTER_COMPONENT(Camera, Component, OrthographicSize, NearClipPlane, FarClipPlane, CullingMask, Clear,
                   BackgroundColor, Depth, TargetTexture, TilesAtRest);

Camera::Camera() = default;
Camera::~Camera() = default;

void Camera::OnEnable() { Subscribed.Join(enabled_cameras, this); }

Ref<Camera> Camera::Main() {
  for (const Ref<Camera>& camera : enabled_cameras) {
    if (camera->GetObject()->Tag() == "MainCamera") return camera;
  }
  return nullptr;
}

List<Ref<Camera>> Camera::All() {
  List<Ref<Camera>> cameras;
  All(cameras);
  return cameras;
}

void Camera::All(List<Ref<Camera>>& cameras) {
  cameras.assign(enabled_cameras.begin(), enabled_cameras.end());
  // Textures come first, since the screen may show them.
  const auto order = [](const Ref<Camera>& camera) { return std::pair(!camera->TargetTexture, camera->Depth); };
  // Stable, and without the buffer that a library sort takes: there are only a few cameras.
  for (size_t sorted = 1; sorted < cameras.size(); ++sorted) {
    for (size_t at = sorted; at > 0 && order(cameras[at]) < order(cameras[at - 1]); --at) {
      std::swap(cameras[at], cameras[at - 1]);
    }
  }
}

int Camera::PixelWidth() const { return TargetTexture ? TargetTexture->Width() : Screen::Width(); }
int Camera::PixelHeight() const { return TargetTexture ? TargetTexture->Height() : Screen::Height(); }
float Camera::Aspect() const { return aspect_.value_or(static_cast<float>(PixelWidth()) / PixelHeight()); }

Matrix4 Camera::ProjectionMatrix() const {
  if (projection_) return *projection_;
  const float half_width = OrthographicSize * Aspect();
  return Matrix4::Ortho(-half_width, half_width, -OrthographicSize, OrthographicSize, NearClipPlane, FarClipPlane);
}

Matrix4 Camera::WorldToView() const { return Matrix4::TRS(Position(), Holder().Rotation(), {1, 1, -1}).Inverse(); }

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector3 view = WorldToView().MultiplyPoint(world);
  const Vector3 clip = ProjectionMatrix().MultiplyPoint(view);
  return {(clip.x + 1) / 2, (clip.y + 1) / 2, -view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Vector3 view = ProjectionMatrix().Inverse().MultiplyPoint({viewport.x * 2 - 1, viewport.y * 2 - 1, 0});
  return Position() + Holder().Rotation() * view.WithZ(viewport.z);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  return {screen.x / PixelWidth(), screen.y / PixelHeight(), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  return {viewport.x * PixelWidth(), viewport.y * PixelHeight(), viewport.z};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  return {ScreenToWorldPoint({screen, NearClipPlane}), GetObject()->TransformDirection(Vector3::Forward())};
}

Bounds Camera::ViewBounds() const {
  return Bounds({}, {2, 2, 2}).Transformed((ProjectionMatrix() * WorldToView()).Inverse());
}

// Bit for bit, floats too: vectors compare within a tolerance, and a view that moved by less still culls anew.
bool Camera::Culled::operator==(const Culled& other) const {
  return SameBits(view, other.view) && std::bit_cast<uint32_t>(margin) == std::bit_cast<uint32_t>(other.margin) &&
         Counts() == other.Counts();
}

void Camera::Cull(std::vector<int>& seen, float margin) {
  const Bounds view = ViewBounds();
  Bounds wide = view;
  wide.size.x += 2 * margin;
  seen.clear();
  in_view_.clear();
  std::vector<Renderer::Kept>& shown = Renderer::Shown(preparing == 1);
  const auto now = [&] {
    return Culled{view,
                  margin,
                  CullingMask,
                  Renderer::KeptChanges(),
                  Material::FeaturesGeneration(),
                  Mesh::Destroyed(),
                  Mesh::BoundsChanges(),
                  shown.size()};
  };
  const Culled before = now();
  // Whether the renderer there is seen, and whether in the view itself.
  const auto test = [&](size_t at) -> std::pair<bool, bool> {
    Renderer::Kept& kept = shown[at];
    ++entries_culled_;
    if (!kept.renderer || !(CullingMask >> kept.layer & 1)) return {false, false};
    if (!kept.Fresh()) {
      kept.Refresh();
    } else if (Renderer::CheckKeptBounds) {
      CheckKept(kept);
    }
    Bounds bounds = kept.bounds;
    if (kept.bent) {
      bounds.center.y = view.center.y;
      bounds.size.x += 2 * kBendReach * bounds.size.y;
    }
    if (!bounds.Intersects(wide)) return {false, false};
    return {true, margin == 0 || bounds.Intersects(view)};
  };

  // Where no entry changed since the last cull but a few that moved or were told of a change, only those and the ones
  // that keep no bounds can answer otherwise: the rest is seen as it was.
  const auto stands_but_some = [&] {
    if (!culled_) return false;
    Culled then = *culled_;
    then.kept_changes = before.kept_changes;
    if (!(then == before)) return false;
    retested_.assign(culled_changing_.begin(), culled_changing_.end());
    if (!Renderer::ChangedSince(culled_->kept_changes, retested_) ||
        retested_.size() > culled_changing_.size() + shown.size() / 4)
      return false;
    std::ranges::sort(retested_);
    retested_.erase(std::unique(retested_.begin(), retested_.end()), retested_.end());
    return true;
  };
  if (stands_but_some()) {
    still_seen_.clear();
    still_changing_.clear();
    const auto keep = [&](const std::pair<int, bool>& was) {
      seen.push_back(was.first);
      in_view_.push_back(was.second);
      still_seen_.push_back(was);
    };
    size_t next = 0;
    for (const int at : retested_) {
      for (; next < culled_seen_.size() && culled_seen_[next].first < at; ++next) keep(culled_seen_[next]);
      if (next < culled_seen_.size() && culled_seen_[next].first == at) ++next;
      if (static_cast<size_t>(at) >= shown.size()) continue;
      const auto [is_seen, in_view] = test(static_cast<size_t>(at));
      const Renderer::Kept& kept = shown[at];
      const bool keeps = !kept.renderer || !(CullingMask >> kept.layer & 1) || kept.fresh;
      if (!keeps) still_changing_.push_back(at);
      // It may have come to lie below the camera, or left it.
      if (static_cast<size_t>(at) < follows_.size()) follows_[at] = -1;
      if (!is_seen) continue;
      seen.push_back(at);
      in_view_.push_back(in_view);
      if (keeps) still_seen_.emplace_back(at, in_view);
    }
    for (; next < culled_seen_.size(); ++next) keep(culled_seen_[next]);
    std::swap(culled_seen_, still_seen_);
    std::swap(culled_changing_, still_changing_);
    if (const Culled after = now(); after == before) {
      culled_ = after;
    } else {
      culled_.reset();
    }
    if (!Renderer::CheckKeptBounds) return;
    // Checked against all worked out anew: an entry that changed without telling was seen as it was.
    checked_seen_.assign(seen.begin(), seen.end());
    seen.clear();
    in_view_.clear();
  } else {
    checked_seen_.clear();
  }

  culled_seen_.clear();
  culled_changing_.clear();
  for (size_t at = 0; at < shown.size(); ++at) {
    if (at + kReadAhead < shown.size()) {
      const Renderer::Kept& ahead = shown[at + kReadAhead];
      if (ahead.mesh_changes != Mesh::BoundsChanges()) ahead.ReadAheadMesh();
    }
    const auto [is_seen, in_view] = test(at);
    const Renderer::Kept& kept = shown[at];
    const bool keeps = !kept.renderer || !(CullingMask >> kept.layer & 1) || kept.fresh;
    if (!keeps) culled_changing_.push_back(static_cast<int>(at));
    if (!is_seen) continue;
    seen.push_back(static_cast<int>(at));
    in_view_.push_back(in_view);
    if (keeps) culled_seen_.emplace_back(static_cast<int>(at), in_view);
  }
  if (Renderer::CheckKeptBounds && !checked_seen_.empty() && checked_seen_ != seen)
    Log::Error("Culling saw other renderers than it would see anew: one changed without telling");
  const Culled after = now();
  if (after == before) {
    culled_ = after;
    follows_.assign(shown.size(), -1);
  } else {
    culled_.reset();
  }
}

bool Camera::Follows(int at, Renderer& renderer, const Ref<GameObject>& camera) {
  // Only a renderer that moves can come to lie below the camera or leave it, as every change of a parent moves it:
  // while none moved since culling kept what it saw, each stays as it was.
  if (!culled_ || culled_->kept_changes != Renderer::KeptChanges() || static_cast<size_t>(at) >= follows_.size())
    return renderer.Holder().IsAtOrBelow(camera);
  signed char& follows = follows_[at];
  if (follows < 0) follows = renderer.Holder().IsAtOrBelow(camera) ? 1 : 0;
  return follows != 0;
}

void Camera::CheckKept(const Renderer::Kept& kept) {
  Renderer::Kept now = kept;
  now.Refresh();
  // To the bit: a kept bound that is merely close is kept wrongly too.
  if (!SameBits(now.bounds, kept.bounds) || now.bent != kept.bent || now.layer != kept.layer)
    Log::Error("Culling kept old bounds for '{}' ({}): it changed without telling", kept.holder->HierarchyName(),
               kept.renderer->ClassName());
}

void Camera::Render() {
  if (!TargetTexture) Raise("The camera '{}' has no texture to render into", Name());
  Prepare(true);
  Paint();
  painted_print_ = 0;
}

void Camera::Draw(bool paint) {
  Prepare(paint);
  if (!paint) return;
  if (TargetTexture) return PaintTexture();
  Paint();
}

void Camera::Prepare(bool paint) {
  // A draw callback may ask this very camera for a picture.
  if (std::exchange(drawing_, true)) return;
  drew_tiles_ = false;
  const Ref<GameObject> object = GetObject();
  const Matrix4 world_to_clip = ProjectionMatrix() * WorldToView();
  if (TargetTexture || Clear != CameraClear::SolidColor) tiles_.reset();
  const bool tiled = paint && !TargetTexture && Clear == CameraClear::SolidColor;
  if (tiled) {
    if (!tiles_) tiles_ = std::make_unique<StillTiles>();
    const auto [width, height] = Display::PictureSize();
    list_.Begin(tiles_->Aim(world_to_clip, width, height, BackgroundColor, Display::TakingScreenshot(), TilesAtRest));
  } else {
    list_.Begin(world_to_clip);
  }
  ++preparing;
  Guarded([&] {
    Cull(seen_, tiled ? tiles_->Margin() : 0);
    // A callback may enable renderers, which can move the list in memory, or disable them, which leaves gaps in it.
    std::vector<Renderer::Kept>& shown = Renderer::Shown(false);
    for (size_t at = 0; at < seen_.size(); ++at) {
      Renderer::Kept& kept = shown[seen_[at]];
      if (!kept.renderer) continue;
      if (in_view_[at]) kept.seen_in_frame = Time::FrameCount();
      if (kept.silent) continue;
      if (kept.quiet && kept.quiet_generation == Renderer::callbacks_generation_ && !Renderer::CheckKeptBounds)
        continue;
      if (!Lifecycle::NotifyWillRender(*kept.holder, *this)) shown[seen_[at]].silent = true;
    }
    Lifecycle::NotifyPreRender(*object, *this);
    if (paint) {
      for (size_t index = 0; index < seen_.size(); ++index) {
        if (index + kCallsAhead < seen_.size()) {
          const Renderer::Kept& ahead = shown[seen_[index + kCallsAhead]];
          if (ahead.renderer) {
            for (int line = 0; line < 4; ++line)
              __builtin_prefetch(reinterpret_cast<const char*>(ahead.renderer) + 64 * line);
          }
          __builtin_prefetch(ahead.holder);
          ahead.ReadAheadMesh();
          ahead.ReadAheadUpload(0);
        }
        // Then, as each comes near, what the renderer points at, and what that points at in turn.
        for (const auto [stage, distance] : {std::pair(0, 8), std::pair(1, 6), std::pair(2, 4), std::pair(3, 2)}) {
          if (index + distance >= seen_.size()) continue;
          const Renderer::Kept& ahead = shown[seen_[index + distance]];
          if (!ahead.renderer) continue;
          if (stage == 1) {
            ahead.ReadAheadUpload(1);
            ahead.holder->ReadAheadPose();
          }
          ahead.renderer->ReadAheadCall(stage);
        }
        const int at = seen_[index];
        Renderer* const renderer = shown[at].renderer;
        if (!renderer || !renderer->IsActiveAndEnabled()) continue;
        if (tiles_) list_.SetFollowingCamera(Follows(at, *renderer, object));
        Guarded([&] { renderer->Submit(list_); });
      }
      list_.Sort();
    }
    Lifecycle::NotifyPostRender(*object, *this);
  });
  --preparing;
  seen_.clear();
  drawing_ = false;
}

void Camera::Describe(std::vector<DrawnPiece>& into, int width, int height) {
  const PixelBox whole = PixelBox::Whole(width, height);
  if (Clear != CameraClear::Nothing) {
    const Color background = Clear == CameraClear::SolidColor ? BackgroundColor : Color();
    uint64_t print = 0x5EED;
    for (const float value : {background.r, background.g, background.b, background.a}) {
      print = (print ^ std::bit_cast<uint32_t>(value)) * 0x9E3779B97F4A7C15ull;
    }
    into.push_back({(print + static_cast<uint64_t>(Clear)) | 1, whole});
  }
  // A screenshot shows every thing where it is.
  list_.HoldSlowDrifts(!Display::TakingScreenshot());
  list_.Describe(width, height, into);
  if (tiles_ && !TargetTexture) tiles_->Take(list_);
}

void Camera::Paint(const PixelBox* within, bool over_tiles, bool depth_kept) {
  // Clearing the depth of a box costs the software driver nearly as much as drawing it.
  if (within && !depth_kept && Clear == CameraClear::DepthOnly && !TargetTexture && !list_.DrawsWithin(*within)) return;
  // A picture of a moving camera, or a box of change of one that stands still on their grid, may be drawn over its
  // still tiles.
  const bool tiled = over_tiles && tiles_ && tiles_->InUse() &&
                     (!within || tiles_->Pasted() || tiles_->Resting() || tiles_->AtRest()) && !TargetTexture &&
                     !Display::DrawingCheck() && tiles_->Ready(list_);
  drew_tiles_ = drew_tiles_ || tiled;
  TargetTexture ? TargetTexture->BindAsTarget() : Display::BindScreen(within);
  // Only its own calls read the depth that it clears, and a software driver pays for every pixel of a clear: over a
  // whole picture the depth is cleared around them alone, unless a later camera keeps it. The tiles clear what they
  // show; where one is still missing, its part is drawn again after, with all that lies there. Over a whole picture,
  // the colour is cleared only where a backdrop drawn first leaves it to show.
  if (Clear == CameraClear::DepthOnly && !within && !TargetTexture && !depth_kept && list_.PaintedBox()) {
    gl::Painter::ClearDepth(list_.PaintedBoxes());
  } else if (Clear != CameraClear::Nothing && !tiled) {
    gl::Painter::Clear(Clear == CameraClear::SolidColor ? std::optional(BackgroundColor) : std::nullopt,
                       within ? nullptr : list_.Uncovered());
  }
  if (!tiled) return list_.Draw(within);
  tiles_->Show(within);
  left_out_ = tiles_->Held();
  const std::vector<bool>& boxed = tiles_->Boxed();
  for (size_t shape = 0; shape < left_out_.size() && shape < boxed.size(); ++shape) {
    if (boxed[shape]) left_out_[shape] = true;
  }
  list_.Draw(within, &left_out_, &tiles_->DepthFirst());
}

bool Camera::PaintOverTiles(std::span<const PixelBox> boxes) {
  if (!tiles_ || !tiles_->InUse() || !tiles_->AtRest() || TargetTexture || Display::DrawingCheck() ||
      !list_.Described() || !tiles_->Ready(list_) || !Display::BindScreen(boxes))
    return false;
  drew_tiles_ = true;
  // All the boxes show their tiles, with their depth and stencil cleared, before any call is drawn over them: what each
  // box's showing leaves beside itself in another is what that one shows there.
  tiles_->Show(boxes);
  left_out_ = tiles_->Held();
  const std::vector<bool>& boxed = tiles_->Boxed();
  for (size_t shape = 0; shape < left_out_.size() && shape < boxed.size(); ++shape) {
    if (boxed[shape]) left_out_[shape] = true;
  }
  list_.DrawOver(boxes, left_out_, tiles_->DepthFirst());
  return true;
}

bool Camera::LiveBoxes(std::vector<PixelBox>& over, std::vector<PixelBox>& boxed) {
  if (!tiles_ || TargetTexture || !tiles_->InUse() || !tiles_->Ready(list_)) return false;
  tiles_->AddSpoiled(boxed);
  const std::vector<bool>& held = tiles_->Held();
  const std::vector<bool>& in_box = tiles_->Boxed();
  for (size_t shape = 0; shape < held.size(); ++shape) {
    if (!held[shape]) (in_box[shape] ? boxed : over).push_back(list_.BoxOfShape(static_cast<int>(shape)));
  }
  return true;
}

void Camera::PasteTiles(gl::RenderTarget& screen) {
  screen.Paste([&](unsigned) { tiles_->Paste(); });
  drew_tiles_ = true;
}

bool Camera::RestsOnTiles() const { return tiles_ && !TargetTexture && tiles_->InUse() && tiles_->Resting(); }

bool Camera::ShowsTilesAtRest() const { return tiles_ && !TargetTexture && tiles_->InUse() && tiles_->AtRest(); }

bool Camera::PrepareTilesAhead() { return tiles_ && !TargetTexture && tiles_->PrepareAhead(list_) > 0; }

void Camera::PaintTexture() {
  pieces_.clear();
  Describe(pieces_, TargetTexture->Width(), TargetTexture->Height());
  uint64_t print = 0x7E27u + static_cast<uint64_t>(TargetTexture->Width()) * 65537 + TargetTexture->Height();
  for (const DrawnPiece& piece : pieces_) print = (print ^ piece.Print) * 0x9E3779B97F4A7C15ull;
  print |= 1;
  if (print == painted_print_ && TargetTexture->Stamp() == painted_stamp_) return;
  Paint();
  painted_print_ = print;
  painted_stamp_ = TargetTexture->Stamp();
}

}  // namespace kivo
