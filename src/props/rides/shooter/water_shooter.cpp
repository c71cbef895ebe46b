/*
 * Runs a spraying race between two players, from button press to win and reset. A press goes
 * through Spray, which raises the player's count and target frame and opens a short window; Update
 * then lets Swell grow the balloon through its frames, and when the window closes CheckForWinner
 * may call WinGame. The play button leads to ResetWaterGame, which reads what the last game left
 * before it clears it. Saved counts arrive in the target frames, and InitiateFromSaveData must run
 * after that to rebuild the counters, balloons and faces from them.
 */
#include "props/rides/shooter/water_shooter.h"

#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/time.h"
#include "interactions/tappables/effect_object.h"
#include "render/animation/mesh_animator.h"
#include "scenes/records/kept_fields.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_internal_cc.h"

namespace kivo {

/// Keeps both players' spray counts, in the places where the balloon frames were once kept, so that a won game
/// comes back won after any number of reloads.
class WaterShooter::SerializableWaterShooter : public SerializableBaseCC {
 public:
  DECLARE_KEPT_OBJECT_RECORD();

  int32_t targetFrame1 = 0;
  int32_t targetFrame2 = 0;
};

namespace {

/// A player's spray count.
template <int kPlayer>
struct Sprays {
  static int32_t ToRecord(int sprays) { return sprays; }
  // Saving reads the counter, but loading fills the target frame; InitiateFromSaveData then copies
  // it into the counter.
  static void Into(WaterShooter& shooter, int32_t stored) { shooter.TakeSavedSprays(kPlayer, stored); }
};

}  // namespace

KEPT_OBJECT_RECORD_FIELDS(WaterShooter::SerializableWaterShooter, SerializableBaseCC, WaterShooter,
                          records::Kept<Sprays<1>>(&_::targetFrame1, &WaterShooter::playerOneCounter, records::Itself),
                          records::Kept<Sprays<2>>(&_::targetFrame2, &WaterShooter::playerTwoCounter, records::Itself));

REGISTER_COMPONENT(WaterShooter, ComponentContainer, balloon1, balloon2, button1, button2, playButton, waterSpray,
                   resetPuff, confetti, yellowFace, blueFace, yellowPlate, bluePlate, blueFaceAnimations,
                   yellowFaceAnimations, pointsToWin, waterPos1, waterPos2, yellowBalloonAnimator, blueBalloonAnimator,
                   pipeWaterLeft, pipeWaterRight, pipeWaterMiddle, leftPipeTransform, rightPipeTransform,
                   middlePipeTransform, yellowBalloonPop, blueBalloonPop, WaterSpraySound, FaceFlipSound, WinSound);
REGISTER_SWITCHES(WaterShooter, playButton);
REGISTER_RECORD(WaterShooter, WaterShooter::SerializableWaterShooter, 40);
REGISTER_STATE(WaterShooter, playerOneCounter, playerTwoCounter, targetFrame1, targetFrame2, currentFrame1,
               currentFrame2, gameIsActive, winnerIsDecided);

namespace {

/// The pop shows its last, empty frame until it plays.
constexpr int kPopRestFrame = 13;
/// How fast a swollen balloon grows towards its next size, and a reset one back to its own.
constexpr float kSwellRate = 5;
constexpr float kRegrowRate = 4;

/// Whose rotation a copied effect takes: the point's it appears at, its template's own, or none.
enum class Turn { AsPoint, AsTemplate, None };

// A missing template or point shows nothing, so an effect left unset is skipped. With asChild the
// copy hangs from the point and moves with it.
void Show(const Ref<GameObject>& particleTemplate, const Ref<GameObject>& at, Turn turn, bool asChild) {
  if (!particleTemplate || !at) return;
  const Quaternion rotation = turn == Turn::AsPoint      ? at->Rotation()
                              : turn == Turn::AsTemplate ? particleTemplate->Rotation()
                                                         : Quaternion::Identity();
  const Ref<GameObject> copy = Instantiate(particleTemplate, at->Position(), rotation, asChild ? at : nullptr);
  if (const Ref<ParticleSystem> particles = copy->GetComponent<ParticleSystem>()) particles->Play();
}

}  // namespace

void WaterShooter::TakeSavedSprays(int player, int sprays) {
  // A damaged record's negative count would index before the first balloon size.
  (player == 1 ? targetFrame1 : targetFrame2) = Max(sprays, 0);
}

void WaterShooter::OnEnable() {
  ComponentContainer::OnEnable();
  if (button1) Subscribed.To(button1->StatelessTappable.OnTapped, this, &WaterShooter::SprayWaterPlayerOne);
  if (button2) Subscribed.To(button2->StatelessTappable.OnTapped, this, &WaterShooter::SprayWaterPlayerTwo);
  if (playButton) Subscribed.To(playButton->Tappable.OnTurnedOn, this, &WaterShooter::PlayButtonClicked);
}

void WaterShooter::Start() {
  if (blueBalloonPop) blueBalloonPop->Jump(kPopRestFrame);
  if (yellowBalloonPop) yellowBalloonPop->Jump(kPopRestFrame);
  InitiateFromSaveData();
}

// Balloon is a bundle of references, so although it is passed by value the changes here land in
// the shooter's own fields.
void WaterShooter::Spray(Balloon player, const Ref<GameObject>& nozzle) {
  if (!gameIsActive) return;
  // Zero opens the window in which Swell works. Another spray before it closes starts it afresh,
  // which also puts off this player's winner check.
  player.timer = 0;
  ++player.targetFrame;
  ++player.counter;
  Show(waterSpray, nozzle, Turn::AsPoint, true);
  // The fifth spray of either player ends spraying for both.
  if (player.counter >= pointsToWin) gameIsActive = false;
}

void WaterShooter::SprayWaterPlayerOne() {
  // Asked here, ahead of Spray, because the winning spray makes Spray end the game, and that spray
  // must still get its pipe water and sound.
  if (!gameIsActive) return;
  Spray(One(), waterPos1);
  Show(pipeWaterLeft, leftPipeTransform, Turn::AsTemplate, true);
  WaterSpraySound.Stop();
  WaterSpraySound.Play();
}

void WaterShooter::SprayWaterPlayerTwo() {
  if (!gameIsActive) return;
  Spray(Two(), waterPos2);
  Show(pipeWaterRight, rightPipeTransform, Turn::AsTemplate, true);
  Show(pipeWaterMiddle, middlePipeTransform, Turn::AsTemplate, true);
  // Both players share this sound, so a spray still heard is cut off before the new one starts.
  WaterSpraySound.Stop();
  WaterSpraySound.Play();
}

void WaterShooter::Swell(Balloon player, bool logFrame) {
  // Only while its spray's window is open does a balloon swell.
  if (player.timer >= SPRAY_WINDOW) return;
  player.timer += Time::Delta();
  if (logFrame) Log::Info("{}: the blue balloon shows frame {}", GetObject()->Name(), player.currentFrame);
  if (player.balloon) {
    const Ref<GameObject> balloon = player.balloon->GetObject();
    // The frame is an index into a table of ten steps, hence the clamp.
    const float step = scaleSteps[Clamp(player.currentFrame, 0, BALLOON_FRAMES - 1)];
    if (player.currentFrame != player.targetFrame) {
      // The goal grows with the number of frames the balloon is behind. At frame 0 with a target
      // of 2 it is 1 + 0.3 * 2 = 1.6, and on passing 1 + 0.3 = 1.3 the balloon shows frame 1 and
      // drops back to scale 1, ready to swell by the next step.
      const float a = 1 + step * static_cast<float>(player.targetFrame - player.currentFrame);
      balloon->SetLocalScale(Lerp(balloon->LocalScale(), Vector3(a, a, 1), kSwellRate * Time::Delta()));
    }
    if (balloon->LocalScale().x >= 1 + step) {
      player.currentFrame = Clamp(player.currentFrame + 1, 0, BALLOON_FRAMES - 1);
      if (player.animator) player.animator->Jump(player.currentFrame);
      balloon->SetLocalScale(Vector3::One());
    }
  }
  // Reached just once for each window, on the frame that closes it, since the check at the top
  // stops later frames. The timers start at the window's full length, so a freshly loaded game
  // does not ask for a winner.
  if (player.timer >= SPRAY_WINDOW) CheckForWinner();
}

void WaterShooter::Update() {
  Swell(One(), true);
  Swell(Two(), false);
  for (const Ref<ComponentContainer>& balloon : {balloon1, balloon2}) {
    if (!balloon) continue;
    const Ref<GameObject> object = balloon->GetObject();
    // A reset leaves a balloon at scale 0, and this eases it back towards 1, by 4 / 60 or a
    // fifteenth of the gap a frame at 60 frames a second. Swelling works above 1 and is left
    // alone.
    if (object->LocalScale().x < 1) {
      object->SetLocalScale(Lerp(object->LocalScale(), Vector3::One(), kRegrowRate * Time::Delta()));
    }
  }
}

// Either player's window leads here when it closes, so the loser's may be the one that announces
// the win. winnerIsDecided keeps the other window from running WinGame a second time.
void WaterShooter::CheckForWinner() {
  // Player two is asked first.
  if (playerTwoCounter >= pointsToWin && !winnerIsDecided) {
    winnerIsDecided = true;
    WinGame(false);
  } else if (playerOneCounter >= pointsToWin && !winnerIsDecided) {
    winnerIsDecided = true;
    WinGame(true);
  }
}

void WaterShooter::PlayFace(const Ref<MeshAnimator>& face, const List<Ref<MeshAnimationAsset>>& faceAnimations,
                            animations which) {
  // The enum's value is the position in the list, so both lists must follow the enum's order. They
  // hold the plate's turn as well as the face's changes, and an animation beyond the end of a list
  // is skipped.
  const int index = static_cast<int>(which);
  if (face && faceAnimations.HasIndex(index)) face->Play(faceAnimations[index]);
}

void WaterShooter::ShowFaces(bool playerOneWon) {
  PlayFace(blueFace, blueFaceAnimations, playerOneWon ? animations::NeutralToLose : animations::NeutralToWin);
  PlayFace(yellowFace, yellowFaceAnimations, playerOneWon ? animations::NeutralToWin : animations::NeutralToLose);
}

void WaterShooter::WinGame(bool playerOneWon) {
  gameIsActive = false;
  // Off and enabled, so that the next press can turn it on and start a new game; ResetWaterGame
  // sets the opposite.
  playButton->Tappable.SetState(TappableObject::StateEnum::Off, true);
  playButton->Tappable.MyEnabled = true;
  PlayFace(bluePlate, blueFaceAnimations, animations::PlateTurn);
  PlayFace(yellowPlate, yellowFaceAnimations, animations::PlateTurn);
  FaceFlipSound.Play();
  WinSound.Play();
  // The winner's balloon is hidden while its pop plays from the first frame: for player one that
  // is the blue pop and balloon1.
  if (const Ref<MeshAnimator>& pop = playerOneWon ? blueBalloonPop : yellowBalloonPop) pop->Play(0);
  if (const Ref<ComponentContainer>& balloon = playerOneWon ? balloon1 : balloon2)
    balloon->GetObject()->SetActive(false);
  ShowFaces(playerOneWon);
  Show(confetti, playerOneWon ? waterPos1 : waterPos2, Turn::None, true);
}

void WaterShooter::PlayButtonClicked(bool silently, bool /*remotely*/) {
  if (silently) return;
  // ResetWaterGame does not touch gameIsActive, so spraying is opened here.
  gameIsActive = playButton->Tappable.IsOn();
  ResetWaterGame();
}

void WaterShooter::ResetWaterGame() {
  for (const auto& [balloon, target] : {std::pair{balloon1, targetFrame1}, std::pair{balloon2, targetFrame2}}) {
    if (!balloon) continue;
    const Ref<GameObject> object = balloon->GetObject();
    // A balloon that was neither sprayed nor popped keeps its size. The target alone cannot tell:
    // a win brought back from a record has its target cleared to 0, and only the hidden balloon
    // shows that it was popped.
    if (target > 0 || !object->ActiveSelf()) {
      object->SetLocalScale(Vector3::Zero());
      // Not a child of the balloon, whose scale has just become zero and would shrink the puff
      // with it.
      if (resetPuff) Show(resetPuff, object, Turn::None, false);
    }
  }
  // The counters are asked, not the targets, because they keep the winning count after a reload
  // too.
  if (playerOneCounter >= pointsToWin) {
    PlayFace(blueFace, blueFaceAnimations, animations::LoseToNeutral);
    PlayFace(yellowFace, yellowFaceAnimations, animations::WinToNeutral);
  }
  if (playerTwoCounter >= pointsToWin) {
    PlayFace(blueFace, blueFaceAnimations, animations::WinToNeutral);
    PlayFace(yellowFace, yellowFaceAnimations, animations::LoseToNeutral);
  }
  if (playerOneCounter >= pointsToWin || playerTwoCounter >= pointsToWin) {
    PlayFace(bluePlate, blueFaceAnimations, animations::PlateTurn);
    PlayFace(yellowPlate, yellowFaceAnimations, animations::PlateTurn);
  } else {
    // No win to undo here, so faces and plates are given an animation without a call to Play.
    const int win = static_cast<int>(animations::NeutralToWin);
    const int turn = static_cast<int>(animations::PlateTurn);
    if (blueFace && blueFaceAnimations.HasIndex(win)) blueFace->SetAnimation(blueFaceAnimations[win]);
    if (yellowFace && yellowFaceAnimations.HasIndex(win)) yellowFace->SetAnimation(yellowFaceAnimations[win]);
    if (bluePlate && blueFaceAnimations.HasIndex(turn)) bluePlate->SetAnimation(blueFaceAnimations[turn]);
    if (yellowPlate && yellowFaceAnimations.HasIndex(turn)) yellowPlate->SetAnimation(yellowFaceAnimations[turn]);
  }
  // Cleared only now, since the steps above read the counts and targets to see how the last game
  // ended.
  playerOneCounter = playerTwoCounter = 0;
  currentFrame1 = currentFrame2 = 0;
  targetFrame1 = targetFrame2 = 0;
  for (const Ref<ComponentContainer>& balloon : {balloon1, balloon2}) {
    // A popped balloon comes back at the zero scale set above, and Update grows it into view.
    if (balloon) balloon->GetObject()->SetActive(true);
  }
  if (blueBalloonAnimator) blueBalloonAnimator->Jump(0);
  if (yellowBalloonAnimator) yellowBalloonAnimator->Jump(0);
  FaceFlipSound.Play();
  // Left true, it would make CheckForWinner ignore the next game's winner.
  winnerIsDecided = false;
  // No pressing it again in the middle of a game.
  playButton->Tappable.SetState(TappableObject::StateEnum::On, true);
  playButton->Tappable.MyEnabled = false;
}

void WaterShooter::InitiateFromSaveData() {
  playerOneCounter = targetFrame1;
  playerTwoCounter = targetFrame2;
  if (targetFrame1 >= pointsToWin) {
    if (balloon1) balloon1->GetObject()->SetActive(false);
    // Only the target is cleared. The counter keeps the winning count, so the next save records
    // the win again and a reset knows which faces to turn back. With 3 and 5 saved and 5 points to
    // win, the counters become 3 and 5 and the frames 3 and 0.
    targetFrame1 = 0;
    ShowFaces(true);
  }
  if (targetFrame2 >= pointsToWin) {
    if (balloon2) balloon2->GetObject()->SetActive(false);
    targetFrame2 = 0;
    ShowFaces(false);
  }
  if (blueBalloonAnimator) blueBalloonAnimator->Jump(targetFrame1);
  if (yellowBalloonAnimator) yellowBalloonAnimator->Jump(targetFrame2);
  // A balloon has no frame past its last.
  currentFrame1 = Clamp(targetFrame1, 0, BALLOON_FRAMES - 1);
  currentFrame2 = Clamp(targetFrame2, 0, BALLOON_FRAMES - 1);
  if (!playButton->Tappable.IsOn()) gameIsActive = false;
  // A game under way locks the button: with frames 3 and 0 and the button on it is disabled, while
  // with both frames at 0, or the button off, it can be pressed.
  playButton->Tappable.MyEnabled = (currentFrame1 == 0 && currentFrame2 == 0) || !playButton->Tappable.IsOn();
}

}  // namespace kivo
