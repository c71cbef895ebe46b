/*
 * Plays out the signs of illness each frame: skin colour, lowered head, shaking and particles.
 * OnOwnerLateUpdate first removes cured illnesses, then updates colour and face if the list has
 * changed, then moves the colour blend and the droop forward. Droop runs in both directions and
 * spawns the effects once a sick body is fully lowered; from then on ShakeHead takes over.
 * SetupCharacterSpecifics must have measured the head before it can move, and
 * ResetCharacterChanges undoes the signs at once.
 */
#include "characters/character/character.h"
#include "characters/face/face_animator.h"
#include "characters/face/mouth.h"
#include "characters/pets/pet.h"
#include "characters/rig/body_parts_cache.h"
#include "characters/rig/character_part_helper.h"
#include "characters/spots/clothing_spot.h"
#include "engine/base/enum_name.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "render/animation/mesh_animator.h"
#include "render/particles/particle_emit_event.h"
#include "scenes/world/zell_destroyer.h"
#include "world/collision/collision_area.h"
#include "world/health/health_component.h"

namespace kivo {

namespace {

constexpr float kHappySeconds = 2;
constexpr float kPetEffectScale = 0.75f;

// Pets have no head set here, so a null object is simply passed over.
void SetLocalY(const Ref<GameObject>& object, float y) {
  if (object) object->SetLocalPosition(object->LocalPosition().WithY(y));
}

}  // namespace

void HealthComponent::OnOwnerLateUpdate() {
  if (!Enabled) return;
  RemoveCuredDiseases();
  if (std::exchange(bodyNeedsUpdate, false)) ShowRemainingDiseases();
  if (diseaseColorProgress < 1) {
    // Clamping makes the blend end at exactly 1, after which the colour is no longer set each
    // frame.
    diseaseColorProgress = Clamp01(diseaseColorProgress + Time::Delta() / SLOPE_TIME);
    SetBodyColor(Lerp(oldDiseaseColor, currentDiseaseColor, diseaseColorProgress));
  }
  if (slopingProgress < 1) Droop();
  if (slopingProgress == 1 && isSlopingLimbs) ShakeHead();
  // A change between falling ill and recovering starts the progress again from 0. It is noticed at
  // the end of the frame, so the new run begins with the next one.
  if (std::exchange(oldIsSlopingLimbs, isSlopingLimbs) != isSlopingLimbs) slopingProgress = 0;
}

// Marked illnesses stay until their particles have died out, unless just one illness is left. With
// two fading, both wait; once the first is removed the count is 1, and the second goes in the same
// pass.
void HealthComponent::RemoveCuredDiseases() {
  for (int i = 0; i < currentDiseases.Count(); ++i) {
    const Disease& disease = currentDiseases[i];
    if (!disease.MarkedForRemoval) continue;
    bool fading = false;
    for (const Ref<ParticleSystem>& particles : disease.SpawnedParticles) {
      if (!particles) continue;
      particles->Stop();
      fading |= particles->IsAlive();
    }
    // The last one goes at once, so that the smile follows the medicine.
    if (fading && currentDiseases.Count() > 1) continue;
    if (disease.ParticleRoot) ZellDestroyer::Destroy(disease.ParticleRoot->GetObject());
    // The next entry moves into the freed place, so the index steps back to avoid skipping it.
    currentDiseases.RemoveAt(i--);
    bodyNeedsUpdate = true;
  }
}

void HealthComponent::ShowRemainingDiseases() {
  // Comes before the early return, because the colour must change both when illnesses remain and
  // when it fades to clear.
  UpdateCurrentDiseaseColor();
  if (IsSick()) return;
  isSlopingLimbs = false;
  if (!Face()) return;
  if (isCharacter) Face()->DefaultExpression = FaceExpressionEnum::Neutral;
  Face()->SetExpressionTemporarily(FaceExpressionEnum::Happy, kHappySeconds);
}

void HealthComponent::UpdateCurrentDiseaseColor() {
  if (!Enabled) return;
  oldDiseaseColor = currentDiseaseColor;
  currentDiseaseColor = IsSick() ? currentDiseases.front().SkinColor : Color::Clear();
  // Later illnesses weigh more: with three, the first two count a quarter each and the last a
  // half. Red values of 0, 0 and 1 give 0.5.
  for (int i = 1; i < currentDiseases.Count(); ++i) {
    currentDiseaseColor = (currentDiseaseColor + currentDiseases[i].SkinColor) / 2;
  }
  diseaseColorProgress = 0;
}

void HealthComponent::Droop() {
  slopingProgress = Clamp01(slopingProgress + Time::Delta() / SLOPE_TIME);
  // At progress 0.25 a body falling ill shows 0.25 of the signs, a recovering one still 0.75. With
  // the head offset of -0.2, that puts the head 0.05 or 0.15 below its normal height.
  const float sickness = isSlopingLimbs ? slopingProgress : 1 - slopingProgress;
  SetBodyFloat(sickness);
  SetLocalY(head, Lerp(headPosOriginal.y, headPosSick.y, sickness));
  // Effects wait for the end of the droop; a recovering body reaches 1 as well but must not get
  // them.
  if (!isSlopingLimbs || slopingProgress < 1) return;
  for (Disease& disease : currentDiseases) SpawnParticles(disease);
}

void HealthComponent::ShakeHead() {
  if (!head || std::ranges::none_of(currentDiseases, &Disease::VibrateHead)) return;
  // Each shake starts from the fixed sick position, not from the last one, so the head stays
  // within 0.02 of it and doesn't wander off.
  head->SetLocalPosition({headPosSick + Random::InsideUnitCircle() * HEAD_SHAKE_MULTIPLIER, head->LocalPosition().z});
}

void HealthComponent::SpawnParticles(Disease& disease) {
  // An illness that has its effect keeps it, which lets Droop call this for the whole list.
  if (disease.ParticleRoot) return;
  // A scene without the illness's effect still shows its colour and its droop.
  if (!disease.ParticlePrefab) {
    Log::Warning("{} has no effect in this scene's resources", EnumName(disease.ID));
    return;
  }
  const Ref<GameObject> effect = Instantiate(disease.ParticlePrefab, Vector3());
  disease.ParticleRoot = effect->GetComponent<ComponentContainer>();
  disease.ParticleRoot->DepthSorting.AttachToParentDepthSorter(GetBodyPart(disease.BodyPartParent));
  // Position and scale are set after attaching, so that they hold under the new parent.
  effect->SetPosition(GetBodyPartPosition(disease.BodyPartPosition));
  effect->SetLocalScale(Vector3::One());

  disease.SpawnedParticles = effect->GetComponentsInChildren<ParticleSystem>();
  for (const Ref<ParticleSystem>& particles : disease.SpawnedParticles) {
    if (const auto container = particles->GetComponent<ComponentContainer>())
      container->MySaveState.Instantiated = true;
    const Ref<GameObject> object = particles->GetObject();
    // Effects on pets are shown at three quarters of their size.
    if (!isCharacter) object->SetLocalScale(object->LocalScale() * kPetEffectScale);
  }
  (isCharacter ? owner->DepthSorting : ownerPet->DepthSorting).CalculateBaseThickness();
}

Ref<GameObject> HealthComponent::GetBodyPart(BodyParts part) const {
  // A pet's head does not turn on its own.
  if (!isCharacter) return ownerPet->BodyParts->GetBodyPart(part == BodyParts::HeadPivot ? BodyParts::Face : part);
  // Butt has no object of its own on a character and raises an error here; GetBodyPartPosition
  // deals with it before calling this.
  switch (part) {
    case BodyParts::Body: return owner->MyClothingSpot->GetObject();
    case BodyParts::Face: return owner->FaceAnimator->GetObject();
    case BodyParts::Mouth: return owner->MyMouth->GetObject();
    case BodyParts::BackClothes: return owner->CharacterPartHelper->ShirtBackAnimator->GetObject();
    case BodyParts::Nose: return owner->CharacterPartHelper->NoseAnimator->GetObject();
    case BodyParts::HeadPivot: return owner->CharacterPartHelper->HeadAnimator->GetObject()->Parent();
    default: Raise("{} hasn't been properly implemented yet or doesn't have a transform!", EnumName(part));
  }
}

Vector3 HealthComponent::GetBodyPartPosition(BodyParts part) const {
  // Relies on Body being the first and HeadPivot the last value of the enum; a part added after
  // HeadPivot would be refused.
  if (part < BodyParts::Body || part > BodyParts::HeadPivot)
    Raise("{} hasn't been properly implemented yet!", EnumName(part));
  if (!isCharacter || part != BodyParts::Butt) return GetBodyPart(part)->Position();
  const Ref<CollisionArea> seat = owner->SitDetectionArea;
  // Half the height above the centre is the top of the seat area: centre y 3 and height 2 give 4.
  return seat->GetWorldCenter() + Vector2(0, seat->GetHeight() / 2);
}

void HealthComponent::SetBodyColor(Color color) {
  if (isCharacter) {
    owner->SetBodyShaderColor(color, SkinHelper::ColorTypeEnum::DiseaseColor);
  } else {
    ownerPet->SetBodyShaderColor(color, SkinHelper::ColorTypeEnum::DiseaseColor);
  }
}

void HealthComponent::SetBodyFloat(float value) {
  if (isCharacter) {
    owner->SetBodyShaderFloat(SkinHelper::ColorTypeEnum::DiseaseColor, value);
  } else {
    ownerPet->SetBodyShaderFloat(SkinHelper::ColorTypeEnum::DiseaseColor, SkinHelper::FloatPurposeEnum::Gradient,
                                 value);
  }
}

void HealthComponent::SetupCharacterSpecifics() {
  if (!Enabled || !isCharacter) return;
  head = owner->GetHead();
  // Takes the present position as the normal one, so the head must not be lowered at this moment.
  // Both positions stay equal for a character that doesn't lower its head, and Droop then leaves
  // its height as it is.
  headPosOriginal = headPosSick = head->LocalPosition();
  if (owner->LowersHeadWhenSick) headPosSick.y += HEAD_OFFSET_SICK;
}

void HealthComponent::ResetCharacterChanges() {
  SetLocalY(head, headPosOriginal.y);
  slopingProgress = 1;
  // Empties the list before the effects are destroyed, and doesn't wait for particles to fade as a
  // cure does.
  for (const Disease& disease : std::exchange(currentDiseases, {})) {
    if (!disease.ParticleRoot) continue;
    for (const auto& emitter : disease.ParticleRoot->GetComponentsInChildren<ParticleEmitEvent>())
      emitter->EmitSound.Stop();
    ZellDestroyer::Destroy(disease.ParticleRoot->GetObject());
  }
}

}  // namespace kivo
