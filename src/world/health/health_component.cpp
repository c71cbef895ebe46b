/*
 * Keeps the list of illnesses of a character or pet and changes it when a disease or cure arrives
 * or a save is loaded. ApplyDisease adds an entry and starts the colour and the droop; ApplyCure
 * merely marks entries, which the late update removes afterwards. The two share slopingProgress
 * and isSlopingLimbs with that late update, which plays the change out over time. Awake must come
 * first, since it sets the owner and Enabled, on which the other steps depend.
 */
#include "world/health/health_component.h"

#include "characters/character/character.h"
#include "characters/face/face_animator.h"
#include "characters/pets/pet.h"
#include "characters/rig/body_parts_cache.h"
#include "core/audio/audio_manager.h"
#include "core/resource_packages/resource_package_general.h"
#include "core/tags/tag_behaviour.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "scenes/records/kept_fields.h"
#include "world/health/health_manager.h"

namespace kivo {

REGISTER_SUBCOMPONENT(HealthComponent, KivoComponent);
REGISTER_STATE(HealthComponent, isSlopingLimbs, currentDiseaseColor);

namespace {

constexpr int kOrdinaryDiseases = 4;
/// So near the end that the first step shows the signs of a loaded illness.
constexpr float kLoadedProgress = 0.99f;

// Turns a tag into an offset, so the disease tags must follow one another without gaps, and the
// cure tags in the same order.
int Distance(Tag from, Tag to) { return static_cast<int>(to) - static_cast<int>(from); }

// The order must be that of the tags, because ApplyDisease uses the offset from Disease1 as index:
// Disease3 is entry 2. The last two columns are the part that the effect hangs from and the part
// where it is placed, so that of Disease6 hangs from BackClothes but sits at Butt.
List<HealthComponent::Disease> DescribeDiseases(const HealthManager& colors, const ResourcePackageGeneral& effects) {
  using enum HealthComponent::BodyParts;
  return {
      {Tag::Disease1, colors.SkinColor_Disease1, false, effects.Pfx_Disease1, HeadPivot, Face},
      {Tag::Disease2, colors.SkinColor_Disease2, false, effects.Pfx_Disease2, HeadPivot, Face},
      {Tag::Disease3, colors.SkinColor_Disease3, false, effects.Pfx_Disease3, Nose, Nose},
      {Tag::Disease4, colors.SkinColor_Disease4, true, effects.Pfx_Disease4, Body, Mouth},
      {Tag::Disease5, colors.SkinColor_Disease5, false, effects.Pfx_Disease5, HeadPivot, Mouth},
      {Tag::Disease6, colors.SkinColor_Disease6, false, effects.Pfx_Disease6, BackClothes, Butt},
      {Tag::Disease7, colors.SkinColor_Disease7, false, effects.Pfx_Disease7, HeadPivot, Face},
  };
}

}  // namespace

const List<HealthComponent::Disease>& HealthComponent::AllDiseases() {
  // Built at the first call and kept from then on, so both instances must exist by that time.
  static const List<Disease> allDiseases =
      DescribeDiseases(*HealthManager::Instance(), *ResourcePackageGeneral::Instance());
  return allDiseases;
}

Tag HealthComponent::GetRandomOrdinaryDisease() {
  return static_cast<Tag>(static_cast<int>(Tag::Disease1) + Random::Range(0, kOrdinaryDiseases));
}

bool HealthComponent::AnyIsDisease(const Ref<TagBehaviour>& tags) {
  return tags && std::ranges::any_of(tags->Tags, &IsDisease);
}

bool HealthComponent::IsDisease(Tag tag) { return tag >= Tag::Disease1 && tag <= Tag::Disease7; }

bool HealthComponent::IsCure(Tag tag) { return tag >= Tag::Cure1 && tag <= Tag::CureAllDiseases; }

// Compares offsets: the cure two places after Cure1 matches Disease3, which is two places after
// Disease1.
bool HealthComponent::CureTagMatchesDiseaseTag(Tag cureTag, Tag diseaseTag) {
  return IsDisease(diseaseTag) && IsCure(cureTag) &&
         Distance(Tag::Cure1, cureTag) == Distance(Tag::Disease1, diseaseTag);
}

void HealthComponent::Awake(const Ref<ComponentContainer>& container) {
  owner = container.As<Character>();
  isCharacter = static_cast<bool>(owner);
  // A container that is no character must be a pet. A pet without body parts stays off, and its
  // ownerPet is never set, so methods that reach for the owner need Enabled to be true.
  Enabled = isCharacter || container.As<Pet>()->BodyParts;
  if (!isCharacter) {
    if (!Enabled) return;
    ownerPet = container.As<Pet>();
  }
  KivoComponent::Awake(container);
}

void HealthComponent::AddHealthState(Tag tag, bool silently) {
  if (IsCure(tag)) {
    ApplyCure(tag, silently);
  } else if (std::ranges::find(currentDiseases, tag, &Disease::ID) == currentDiseases.end()) {
    // Other tags end up here too and are turned away by ApplyDisease, which doesn't look for
    // duplicates itself.
    ApplyDisease(tag, silently);
  }
}

void HealthComponent::ApplyDisease(Tag tag, bool silently) {
  if (!Enabled || !IsDisease(tag)) return;
  // The entry is a copy, so each patient has its own particles and removal mark.
  currentDiseases.Add(AllDiseases()[Distance(Tag::Disease1, tag)]);
  if (!silently) AudioManager::Play(ResourcePackageGeneral::Instance()->Sfx_DiseaseInfect);
  if (Face()) Face()->SetExpressionAndStay(FaceExpressionEnum::Sick);
  UpdateCurrentDiseaseColor();
  // With the droop already complete, no further Droop step would spawn this effect, so it is done
  // here. The test must precede the next line: a healthy body also rests at progress 1, but with
  // isSlopingLimbs false, and its first effect has to wait for the droop.
  if (isSlopingLimbs && slopingProgress == 1) SpawnParticles(currentDiseases.back());
  isSlopingLimbs = true;
  // A second illness joins the droop where it stands instead of starting it over.
  if (currentDiseases.Count() == 1) slopingProgress = 0;
}

void HealthComponent::ApplyCure(Tag tag, bool silently) {
  if (!Enabled) return;
  for (Disease& disease : currentDiseases) {
    if (tag == Tag::CureAllDiseases || CureTagMatchesDiseaseTag(tag, disease.ID)) disease.MarkedForRemoval = true;
  }
  if (!silently && IsSick()) AudioManager::Play(ResourcePackageGeneral::Instance()->Sfx_DiseaseCure);
}

void HealthComponent::LoadDiseases() {
  if (!Enabled) return;
  if (IsSick()) {
    // With a step of 0.02 seconds, 0.99 + 0.02 is clamped to 1, so Droop reaches its end and
    // spawns the effects.
    slopingProgress = kLoadedProgress;
    isSlopingLimbs = true;
    return;
  }
  SetBodyColor(Color::Clear());
  SetBodyFloat(0);
  slopingProgress = 1;
}

Ref<FaceAnimator> HealthComponent::Face() const { return isCharacter ? owner->FaceAnimator : ownerPet->FaceAnimator; }

namespace {

/// What is saved of the diseases: those that no cure has marked.
struct UncuredTags {
  static List<Tag> ToRecord(const List<HealthComponent::Disease>& diseases) {
    List<Tag> tags;
    for (const HealthComponent::Disease& disease : diseases) {
      // A cured illness can stay in the list while its particles fade; saving it would bring it
      // back on loading.
      if (!disease.MarkedForRemoval) tags.Add(disease.ID);
    }
    return tags;
  }
};

}  // namespace

// A loaded body is cured of what it had, then falls ill again silently with what the record holds.
KEPT_RECORD_FIELDS(HealthComponent::SerializableHealthComponent, HealthComponent,
                   records::SavedFrom<UncuredTags>(&_::CurrentDiseaseTags, &HealthComponent::currentDiseases),
                   records::OnLoad([](const _& record, HealthComponent& health) {
                     // Marks just the old entries, as the loaded ones are added after it. They go
                     // through ApplyDisease because AddHealthState would skip an illness whose
                     // marked entry is still in the list.
                     health.ApplyCure(Tag::CureAllDiseases, false);
                     for (const Tag tag : record.CurrentDiseaseTags) health.ApplyDisease(tag, true);
                     // Has to come last, since ApplyDisease may set the progress back to 0.
                     health.LoadDiseases();
                   }));

}  // namespace kivo
