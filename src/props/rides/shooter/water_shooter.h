#pragma once

#include <array>

#include "core/audio/play_random_clip.h"
#include "core/objects/component_container.h"
#include "core/util/pair.h"

namespace kivo {

class EffectObject;
class MeshAnimationAsset;
class MeshAnimator;

/// The water shooter, a game for two: each spray swells that player's balloon, and the first to five sprays wins.
class WaterShooter : public ComponentContainer {
 public:
  class SerializableWaterShooter;

  enum class animations { PlateTurn = 0, NeutralToWin = 1, NeutralToLose = 2, WinToNeutral = 3, LoseToNeutral = 4 };

  static constexpr int BALLOON_FRAMES = 10;
  /// Seconds after a spray in which the balloon swells; the winner is known when it ends.
  static constexpr float SPRAY_WINDOW = 0.5f;
  /// How much a balloon swells, by its frame, before it shows the next one.
  static constexpr std::array<float, BALLOON_FRAMES> scaleSteps = {0.3f, 0.25f, 0.2f,  0.15f, 0.1f,
                                                                   0.1f, 0.1f,  0.05f, 0.05f, 0.05f};

  /// Player one's is the blue balloon, player two's the yellow one.
  Ref<ComponentContainer> balloon1, balloon2;
  Ref<EffectObject> button1, button2;
  Ref<EffectObject> playButton;
  Ref<GameObject> waterSpray, resetPuff, confetti;
  Ref<MeshAnimator> yellowFace, blueFace;
  Ref<MeshAnimator> yellowPlate, bluePlate;
  List<Ref<MeshAnimationAsset>> blueFaceAnimations, yellowFaceAnimations;
  int pointsToWin = 5;
  Ref<GameObject> waterPos1, waterPos2;
  Ref<MeshAnimator> yellowBalloonAnimator, blueBalloonAnimator;
  Ref<GameObject> pipeWaterLeft, pipeWaterRight, pipeWaterMiddle;
  Ref<GameObject> leftPipeTransform, rightPipeTransform, middlePipeTransform;
  Ref<MeshAnimator> yellowBalloonPop, blueBalloonPop;
  PlayRandomClip WaterSpraySound, FaceFlipSound, WinSound;

  void SprayWaterPlayerOne();
  void SprayWaterPlayerTwo();
  void PlayButtonClicked(bool silently, bool remotely);
  void CheckForWinner();
  void WinGame(bool playerOneWon);
  void ResetWaterGame();
  void InitiateFromSaveData();

  /// What the record keeps: both players' spray counts, which are also the balloon frames except after a win.
  Pair<int> SavedCounts() const { return {playerOneCounter, playerTwoCounter}; }
  /// What a record brings back for player 1 or 2, applied on the first frame; a negative count is read as none.
  void TakeSavedSprays(int player, int sprays);
  int PlayerOneCounter() const { return playerOneCounter; }
  int PlayerTwoCounter() const { return playerTwoCounter; }
  int CurrentFrame(int player) const { return player == 1 ? currentFrame1 : currentFrame2; }
  bool GameIsActive() const { return gameIsActive; }
  bool WinnerIsDecided() const { return winnerIsDecided; }

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  struct Balloon {
    int& counter;
    int& targetFrame;
    int& currentFrame;
    float& timer;
    Ref<ComponentContainer>& balloon;
    Ref<MeshAnimator>& animator;
  };
  Balloon One() { return {playerOneCounter, targetFrame1, currentFrame1, timer1, balloon1, blueBalloonAnimator}; }
  Balloon Two() { return {playerTwoCounter, targetFrame2, currentFrame2, timer2, balloon2, yellowBalloonAnimator}; }
  void Spray(Balloon player, const Ref<GameObject>& nozzle);
  void Swell(Balloon player, bool logFrame);
  void PlayFace(const Ref<MeshAnimator>& face, const List<Ref<MeshAnimationAsset>>& faceAnimations, animations which);
  void ShowFaces(bool playerOneWon);

  int playerOneCounter = 0, playerTwoCounter = 0;
  int targetFrame1 = 0, targetFrame2 = 0;
  int currentFrame1 = 0, currentFrame2 = 0;
  float timer1 = SPRAY_WINDOW, timer2 = SPRAY_WINDOW;
  bool gameIsActive = true;
  bool winnerIsDecided = false;
};

}  // namespace kivo
