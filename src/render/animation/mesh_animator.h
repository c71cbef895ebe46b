#pragma once

#include "render/animation/mesh_animation_asset.h"
#include "render/mesh/svg_mesh_interface.h"

namespace kivo {

class IMeshAnimatorDelegate;
class Renderer;

/// Shows the frames of an animation on its object, one after another or one at a time.
class MeshAnimator : public Behaviour {
 public:
  static constexpr int kEndless = -1;

  /// Installed on waking. When data gives none, it is made of all the frames of the object's art.
  Ref<MeshAnimationAsset> AnimationAsset;
  std::string AnimationAssetPath;
  bool AutoPlay = false;
  bool startOnRandomFrame = false;
  int DefaultFrame = 0;
  bool Reversed = false;
  float SpeedMultiplier = 1;

  /// Counts on through all passes; CurrentIndex is the frame that shows.
  int CurrentFrame = 0;
  float AccumulatedTime = 0;
  bool IsPlaying = false;
  bool IsComplete = false;
  Event<int> OnSwitchFrame;
  Event<> OnPlayComplete;

  const Ref<MeshAnimationAsset>& Animation() const { return _animation; }
  /// Leaves the counter and what shows as they are.
  void SetAnimation(Ref<MeshAnimationAsset> animation);
  /// -1 is endless, 0 one pass, n one more than n passes.
  int Loop() const { return Loop_; }
  void SetLoop(int loop) { Loop_ = Max(loop, kEndless); }
  Ref<IMeshAnimatorDelegate> Delegate;

  bool IsLoaded() const { return FrameCount() > 0; }
  int FrameCount() const { return _animation ? _animation->frameReferences.Count() : 0; }
  int LastIndex() const { return Max(FrameCount() - 1, 0); }
  int LastFrame() const;
  int CurrentIndex() const;
  std::optional<SVGMeshResource::Reference> CurrentSvg() const;
  int ClampFrame(int frame) const;

  /// Shows a frame, and goes on playing or resting.
  void Jump(int frame, float accumulatedTime = 0);
  // An int is a frame and a float a speed.
  void Play(float speedMultiplier = 1);
  void Play(int frame, float speedMultiplier = 1);
  /// Once, from its first frame.
  void Play(const Ref<MeshAnimationAsset>& asset);
  void PlayReversed(float speedMultiplier = 1);
  void PlayReversed(int frame, float speedMultiplier = 1);
  void Stop();
  void Stop(int frame);
  void Step(float time);

  void SetColor(Color color);
  void SetAlternateColor(Color color, SvgMeshInterface::UserType userType, bool cacheColor = true);
  Ref<Renderer> GetMeshRenderer();
  Ref<SvgMeshInterface> GetSvgMeshInterface();

  /// Runs once; an owner may call it early.
  void Awake() override;

 protected:
  void OnValidate() override;
  void Start() override;
  void Update() override;

 private:
  void AssignFrame();
  void ClearDisplayedMesh();
  void PlayFrom(int frame, float speedMultiplier, bool reversed);
  void StartPlay();

  /// The pace of the animation that is made of the object's art.
  float FPS_ = MeshAnimationAsset::kUsualFps;
  int Loop_ = 0;
  Ref<MeshAnimationAsset> _animation;
  Ref<SvgMeshInterface> svgMeshInterface;
  Ref<Renderer> meshRenderer;
  bool awakened = false;
};

}  // namespace kivo
