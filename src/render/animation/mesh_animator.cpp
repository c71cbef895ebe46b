/*
 * Advances a frame counter by elapsed time and shows the matching drawing through the object's
 * SvgMeshInterface. Update feeds Step, which moves CurrentFrame through ClampFrame and shows it
 * with AssignFrame; Jump does the same for a frame asked for directly. The counter runs on through
 * all passes of a finite loop, and CurrentIndex folds it back to a frame. The Play methods stop a
 * running playback, set speed and direction, then begin through StartPlay. Showing a frame needs
 * the object awake, so Jump and AssignFrame call Awake themselves.
 */
#include "render/animation/mesh_animator.h"

#include "engine/data/register.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/math/random.h"
#include "engine/scene/application.h"
#include "engine/scene/lifecycle.h"
#include "render/animation/mesh_animator_delegate.h"

namespace kivo {

REGISTER_COMPONENT(MeshAnimator, Behaviour, AnimationAsset, AnimationAssetPath, AutoPlay, startOnRandomFrame,
                   DefaultFrame, Reversed, SpeedMultiplier, Delegate, FPS_, Loop_);
REGISTER_STATE(MeshAnimator, CurrentFrame, IsPlaying, IsComplete);
REGISTER_COMPONENT(MeshAnimatorDelegate, Behaviour);

// A loop count from data passes through SetLoop, which raises anything below -1 to -1. The art's
// own frame number becomes the default only where DefaultFrame is 0.
void MeshAnimator::OnValidate() {
  SetLoop(Loop_);
  const Ref<SvgMeshInterface> svg = GetObject()->GetOrAddComponent<SvgMeshInterface>();
  if (!AnimationAsset && svg->Art.IsValid()) {
    AnimationAsset = MeshAnimationAsset::FromArt(svg->Art, FPS_);
    if (DefaultFrame == 0) DefaultFrame = svg->Art.FrameNumber();
  }
  // Templates are read for their graphics without ever waking.
  const bool has_still = AnimationAsset && AnimationAsset->frameReferences.HasIndex(DefaultFrame);
  svg->StoreArt(has_still ? AnimationAsset->frameReferences[DefaultFrame] : svg->Art);
}

void MeshAnimator::Awake() {
  // The flag is set before the work, because Jump below calls Awake again and would otherwise
  // recurse without end.
  if (std::exchange(awakened, true)) return;
  svgMeshInterface = GetComponent<SvgMeshInterface>();
  if (!Delegate) Delegate = GetComponent<IMeshAnimatorDelegate>();
  if (!_animation && AnimationAsset) {
    SetAnimation(AnimationAsset);
    AnimationAsset->Path = AnimationAssetPath;
  }
  if (_animation) Jump(DefaultFrame);
}

void MeshAnimator::Start() {
  if (!AutoPlay) return;
  Play(startOnRandomFrame && AnimationAsset ? Random::Range(0, AnimationAsset->frameReferences.Count()) : 0);
}

void MeshAnimator::Update() {
  if (!Application::IsPlaying()) return;
  // Stopped, with no time counted, a step does nothing until it plays or is given time: a room holds hundreds such.
  if (!IsPlaying && AccumulatedTime == 0) return Lifecycle::PauseUpdates(*this);
  Step(Time::Delta());
}

void MeshAnimator::SetAnimation(Ref<MeshAnimationAsset> animation) {
  _animation = std::move(animation);
  if (!_animation) {
    ClearDisplayedMesh();
    if (svgMeshInterface) svgMeshInterface->ResetMesh();
    return;
  }
  if (!svgMeshInterface) return;
  const SvgMeshInterface& svg = *svgMeshInterface;
  for (const SVGMeshResource::Reference& frame : _animation->frameReferences) {
    if (!frame.IsValid()) continue;
    SVGMeshResource::Instance().SubmitMeshCacheRequest(
        {frame.ToResourceID(svg.ToleranceLevel, svg.MaterialOverride, svg.isMasked)});
  }
}

int MeshAnimator::LastFrame() const { return IsLoaded() ? FrameCount() * (Max(Loop_, 0) + 1) - 1 : 0; }

int MeshAnimator::CurrentIndex() const {
  return IsLoaded() ? (CurrentFrame % FrameCount() + FrameCount()) % FrameCount() : 0;
}

std::optional<SVGMeshResource::Reference> MeshAnimator::CurrentSvg() const {
  return IsLoaded() ? std::optional(_animation->frameReferences[CurrentIndex()]) : std::nullopt;
}

int MeshAnimator::ClampFrame(int frame) const {
  if (!IsLoaded()) return 0;
  if (Loop_ >= 0) return Clamp(frame, 0, LastFrame());
  const int remainder = frame % FrameCount();
  // Reversed endless counters are kept one pass up, so that stepping back cannot go below zero:
  // with 5 frames, 5 steps to 4, which becomes 9 and shows the same picture as 4.
  return Reversed || remainder < 0 ? remainder + FrameCount() : remainder;
}

void MeshAnimator::Jump(int frame, float accumulatedTime) {
  // Waking shows the default frame, which must not take the place of this one.
  Awake();
  if (!_animation) return ClearDisplayedMesh();
  AccumulatedTime = accumulatedTime;
  if (AccumulatedTime != 0) Lifecycle::ResumeUpdates(*this);
  CurrentFrame = ClampFrame(frame);
  AssignFrame();
}

void MeshAnimator::AssignFrame() {
  Awake();
  if (svgMeshInterface) {
    if (IsLoaded()) svgMeshInterface->SetMesh(_animation->frameReferences[CurrentIndex()]);
    svgMeshInterface->UpdateColors();
  }
  // Listeners get the running counter and not the index: on 5 frames in the third pass, 12 where
  // frame 2 shows.
  OnSwitchFrame(CurrentFrame);
}

void MeshAnimator::ClearDisplayedMesh() {
  // Waking installs the default animation, which is not what a caller who has just taken it away wants.
  if (!awakened) {
    const Ref<MeshAnimationAsset> kept = std::exchange(AnimationAsset, nullptr);
    Awake();
    AnimationAsset = kept;
  }
  if (const Ref<MeshFilter> filter = GetComponent<MeshFilter>()) filter->SetSharedMesh(nullptr);
}

void MeshAnimator::Step(float time) {
  // FrameCount is 0 without an animation, so its test also guards the dereference after it, and
  // the division below needs an interval above 0.
  if (!IsPlaying || FrameCount() <= 1 || _animation->Interval() <= 0) {
    AccumulatedTime = 0;
    return;
  }
  AccumulatedTime += SpeedMultiplier * time;
  const float interval = _animation->Interval();
  // At 8 frames a second the interval is 0.125: 0.1 already counted plus 0.2 gives 2 steps, and
  // while playing goes on 0.05 stays for the next call.
  const int steps = FloorToInt(AccumulatedTime / interval);
  if (steps <= 0) return;
  for (int step = 0; step < steps; ++step) {
    // Tested before moving, so the last frame also shows for a full interval. IsComplete is set
    // ahead of Stop, which lets the delegate tell a finished run from one cut short.
    if (Loop_ >= 0 && CurrentFrame == (Reversed ? 0 : LastFrame())) {
      IsComplete = true;
      Stop();
      OnPlayComplete();
      break;
    }
    CurrentFrame = ClampFrame(CurrentFrame + (Reversed ? -1 : 1));
    AssignFrame();
    if (Delegate) Delegate->OnMeshAnimatorFrame(*this);
  }
  AccumulatedTime -= interval * steps;
}

void MeshAnimator::StartPlay() {
  if (!Application::IsPlaying() || IsPlaying) return;
  IsComplete = false;
  AccumulatedTime = 0;
  IsPlaying = true;
  // Update pauses itself while stopped; without this the counter would stand still.
  Lifecycle::ResumeUpdates(*this);
  if (Delegate) Delegate->OnMeshAnimatorPlay(*this);
  if (Delegate) Delegate->OnMeshAnimatorFrame(*this);
}

void MeshAnimator::Stop() {
  if (!Application::IsPlaying() || !IsPlaying) return;
  IsPlaying = false;
  AccumulatedTime = 0;
  if (Delegate) Delegate->OnMeshAnimatorStop(*this);
}

void MeshAnimator::Stop(int frame) {
  Stop();
  Jump(frame);
}

// Goes on from the current frame. After a finished run that is still its end frame, so a replay
// needs the overload that takes a frame.
void MeshAnimator::Play(float speedMultiplier) {
  Stop();
  SpeedMultiplier = speedMultiplier;
  Reversed = false;
  StartPlay();
}

void MeshAnimator::PlayReversed(float speedMultiplier) {
  Stop();
  SpeedMultiplier = speedMultiplier;
  Reversed = true;
  StartPlay();
}

void MeshAnimator::Play(int frame, float speedMultiplier) { PlayFrom(frame, speedMultiplier, false); }
void MeshAnimator::PlayReversed(int frame, float speedMultiplier) { PlayFrom(frame, speedMultiplier, true); }

void MeshAnimator::PlayFrom(int frame, float speedMultiplier, bool reversed) {
  Stop(frame);
  SpeedMultiplier = speedMultiplier;
  Reversed = reversed;
  // Once more, since the counter is clamped differently in each direction.
  Jump(frame);
  StartPlay();
}

void MeshAnimator::Play(const Ref<MeshAnimationAsset>& asset) {
  SetAnimation(asset);
  // Set before the jump: on 5 frames a reversed endless loop would turn 0 into 5, past the single
  // pass's last frame, 4.
  SetLoop(0);
  Jump(0);
  Play();
}

Ref<SvgMeshInterface> MeshAnimator::GetSvgMeshInterface() {
  return svgMeshInterface ? svgMeshInterface : GetComponent<SvgMeshInterface>();
}

void MeshAnimator::SetColor(Color color) { GetSvgMeshInterface()->SetColor(color); }

void MeshAnimator::SetAlternateColor(Color color, SvgMeshInterface::UserType userType, bool cacheColor) {
  GetSvgMeshInterface()->SetAlternateColor(color, userType, cacheColor);
}

Ref<Renderer> MeshAnimator::GetMeshRenderer() {
  if (!meshRenderer) meshRenderer = GetComponent<Renderer>();
  return meshRenderer;
}

}  // namespace kivo
