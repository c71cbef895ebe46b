#pragma once

#include "core/audio/music/music_beats.h"
#include "engine/animation/animation_curve.h"
#include "engine/scene/component.h"

namespace kivo {

class Animation;
class MeshAnimationAsset;
class MeshAnimator;
class Sprite;
class SpriteRenderer;

/// Moves a part along a row of places, one for each frame of an animation.
class FollowAnimationBehaviour : public Component {
 public:
  Ref<MeshAnimator> animator;
  List<Ref<GameObject>> positions;
  Ref<GameObject> followingTransform;
  /// The frame of the first place; -1 switches it off.
  int startAtFrame = -1;

  void SetStartFrame(int frame) { startAtFrame = frame; }
  void SetPositions(List<Ref<GameObject>> positionArray) { positions = std::move(positionArray); }

 protected:
  void OnEnable() override;

 private:
  void OnSwitchFrame(int frame);
};

/// Gives a thing its night animation after dark, and its day animation back in the morning.
class NightAnimationSwitcher : public Component {
 public:
  Ref<MeshAnimationAsset> nightAnimation;

 protected:
  void OnEnable() override;

 private:
  void Update() override;

  Ref<MeshAnimationAsset> dayAnimation;
  Ref<MeshAnimator> animator;
};

/// Plays a thing's animation now and then, never while the sky turns.
class PlayAnimationRandomly : public Component {
 public:
  float timeIntervalMin = 0;
  float timeIntervalMax = 1;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Update() override;

  Ref<MeshAnimator> animator;
  float nextTimeToAnimate = 0;
};

/// A clip that its owner plays again after it has rested for a while.
struct RepeatedAnimation {
  Ref<kivo::Animation> Animation;
  /// Seconds.
  float Delay = 0;
  std::string AnimationName;
  float timeSinceLastPlay = 0;

  bool IsAnimationValid() const;
  void Update();
};

/// Plays a clip on every so many beats of the music.
class PlayAnimationOnBeat : public Component, public IBeatListener {
 public:
  Ref<MusicBeats> music;
  int everyNthBeat = 1;
  int beatOffset = 0;
  Ref<kivo::Animation> animation;

  void Beat(int beatCount) override;

 protected:
  void OnEnable() override;
};

/// Flips through pictures at a steady pace.
class SpriteAnimation : public Component {
 public:
  List<Ref<Sprite>> frames;
  /// Seconds.
  float frameDuration = 0.1f;
  Ref<SpriteRenderer> spriteRenderer;

 protected:
  void Start() override;

 private:
  void Update() override;

  int currentFrameIndex = 0;
  float nextFrameTime = 0;
};

/// Flips to the next picture on every so many beats of the map's music.
class SpriteAnimationOnBeat : public Component, public IBeatListener {
 public:
  List<Ref<Sprite>> frames;
  Ref<MusicBeats> mapMusic;
  int everyNthBeat = 1;
  Ref<SpriteRenderer> spriteRenderer;

  void Beat(int beatCount) override;

 protected:
  void OnEnable() override;

 private:
  int currentFrameIndex = 0;
};

/// A comet in a crater on the map that rises along a curve, and after a pause does so again.
class SpaceWorldBuildingAnimation : public Component {
 public:
  Ref<GameObject> CometCrater;
  AnimationCurve cometCraterCurve = AnimationCurve::Linear(0, 0, 1, 1);
  /// Progress in a second.
  float cometCraterSpeed = 1;
  Ref<GameObject> cometCraterBottom;
  Ref<GameObject> cometCraterTop;
  /// Seconds between rises.
  float cometCraterDelay = 0;

 private:
  void Update() override;

  float cometCraterPercent = 0;
  float cometCraterTimer = 0;
};

}  // namespace kivo
