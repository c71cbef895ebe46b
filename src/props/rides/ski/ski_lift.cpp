/*
 * Moves gondolas round a closed list of points and keeps wheels, sound and saved state in step
 * with that. The button events set isRunning, which ManagedUpdate checks before it steps the
 * gondolas; a gondola stores only the index of the point it is heading for. OnEnable hooks up
 * updates and buttons and then sets up the wheels, and Start stops them if the lift is not
 * running. Saving writes the indexes in gondola order, and loading puts back the ones that fit.
 */
#include "props/rides/ski/ski_lift.h"

#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/update/behaviour_updater.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "interactions/tappables/effect_object.h"
#include "render/animation/mesh_animator.h"
#include "scenes/records/kept_fields.h"

namespace kivo {

REGISTER_STRUCT(SkiLift::Gondola, CC, CurrentSection);
REGISTER_COMPONENT(SkiLift, ComponentContainer, liftSections, gondolas, liftSpeed, toggleButtons, liftWheelAnimators,
                   PassPillarSound);
REGISTER_STATE(SkiLift, isRunning);
REGISTER_RECORD(SkiLift, SkiLift::SerializableSkiLift, 36);

void SkiLift::ConfigureWheels(bool play) {
  for (const Ref<MeshAnimator>& wheel : liftWheelAnimators) {
    if (!wheel) continue;
    wheel->SetAnimation(wheel->AnimationAsset);
    wheel->SetLoop(MeshAnimator::kEndless);
    if (play) wheel->PlayReversed(1.0f);
  }
}

void SkiLift::OnEnable() {
  ComponentContainer::OnEnable();
  Subscribed.Join(BehaviourUpdater::UpdateBehaviours, this);
  for (const Ref<EffectObject>& button : toggleButtons) {
    if (!button) continue;
    Subscribed.To(button->Tappable.OnTurnedOn, this, &SkiLift::TurnOn);
    Subscribed.To(button->Tappable.OnTurnedOff, this, &SkiLift::TurnOff);
  }
  // A stopped lift gets its wheels back too, standing still until it is switched on.
  ConfigureWheels(isRunning);
}

void SkiLift::Start() {
  // A lift switched off silently while loading has its wheels stopped here.
  for (const Ref<MeshAnimator>& wheel : liftWheelAnimators) {
    if (!wheel) continue;
    wheel->SetAnimation(wheel->AnimationAsset);
    if (!isRunning) wheel->Stop();
  }
}

void SkiLift::TurnOn(bool /*silently*/, bool /*remotely*/) {
  isRunning = true;
  for (const Ref<MeshAnimator>& wheel : liftWheelAnimators) {
    if (wheel) wheel->PlayReversed(1.0f);
  }
}

void SkiLift::TurnOff(bool silently, bool /*remotely*/) {
  isRunning = false;
  // A silent switch-off changes only the flag: the gondolas stop, but the wheel animation is left
  // alone here.
  if (silently) return;
  for (const Ref<MeshAnimator>& wheel : liftWheelAnimators) {
    if (wheel) wheel->Stop();
  }
}

void SkiLift::PlayPillarSound(const Ref<GameObject>& at) {
  // A copy, so the clip picked for this play does not stay in PassPillarSound. With no clips to
  // pick from, the clip already in the parameters is used.
  AudioParameters sound = PassPillarSound.Parameters;
  if (!PassPillarSound.AudioClips.empty()) sound.Clip = Random::Pick(PassPillarSound.AudioClips);
  if (sound.Clip) AudioManager::Play(AudioParams::Create(at, sound));
}

void SkiLift::StepGondola(Gondola& gondola, float deltaTime) {
  if (!gondola.CC || liftSections.empty()) return;
  const Ref<GameObject> object = gondola.CC->GetObject();
  const int count = liftSections.Count();
  // Brings the index, even a negative one, into 0 to count - 1 before it is used: with 14 points,
  // -1 becomes 13 and 14 becomes 0.
  gondola.CurrentSection = ((gondola.CurrentSection % count) + count) % count;
  if ((object->Position().XY() - liftSections[gondola.CurrentSection]->Position().XY()).Length() < kArrived) {
    gondola.CurrentSection = (gondola.CurrentSection + 1) % count;
    const Ref<GameObject>& next = liftSections[gondola.CurrentSection];
    // The test comes after the advance, so the sound belongs to the new target: with 14 points,
    // reaching point 11 plays it at point 12.
    if (gondola.CurrentSection == kPillarA || gondola.CurrentSection == kPillarB) PlayPillarSound(next);
    gondola.CC->DepthSorting.AttachToParentDepthSorter(next);
  }
  const Vector2 target = liftSections[gondola.CurrentSection]->Position().XY();
  const Vector3 at = object->Position();
  const Vector2 toTarget = target - at.XY();
  const float distance = toTarget.Length();
  const float step = liftSpeed * deltaTime;
  // Landing on the target when the step is longer keeps a gondola from swinging past it: at speed
  // 5 a frame of 0.05 seconds makes a step of 0.25, so from 0.2 away it stops on the point.
  const Vector2 to = step > distance ? target : at.XY() + toTarget.Normalized() * step;
  object->SetPosition({to.x, to.y, at.z});
}

void SkiLift::ManagedUpdate() {
  if (!isRunning) return;
  const float step = Time::Delta();
  for (Gondola& gondola : gondolas) StepGondola(gondola, step);
}

namespace {

List<int> SectionsOf(const SkiLift& lift) {
  List<int> sections;
  for (const SkiLift::Gondola& gondola : lift.gondolas) sections.Add(gondola.CurrentSection);
  return sections;
}

/// A damaged record may name more gondolas than there are, or points that are not on the loop.
void PlaceGondolas(const SkiLift::SerializableSkiLift& record, SkiLift& lift) {
  const List<int>& sections = record.gondolasIndexes;
  for (int i = 0; i < sections.Count() && i < lift.gondolas.Count(); ++i) {
    // Only the heading is restored, not the position. An index off the loop leaves that gondola's
    // own in place.
    if (sections[i] >= 0 && sections[i] < lift.liftSections.Count()) lift.gondolas[i].CurrentSection = sections[i];
  }
}

}  // namespace

KEPT_OBJECT_RECORD_FIELDS(SkiLift::SerializableSkiLift, SerializableBaseCC, SkiLift,
                          records::SavedFrom(&_::gondolasIndexes, &SectionsOf), records::OnLoad(&PlaceGondolas));

}  // namespace kivo
