/*
 * Keeps a pet's mud as an amount and shows it through the body shader's dirt layer. MakeDirty,
 * MakeClean and Scrub set the isDirty flag and pass the amount to SetProgress, which stores it and
 * draws it as opacity. While enabled, the component is listed in AllDirtComponents, through which
 * sponges find it. Saving and loading go through the record at the end, and loading is silent.
 */
#include "world/stains/dirt_component.h"

#include "characters/face/face_animator.h"
#include "characters/pets/pet.h"
#include "core/audio/audio_manager.h"
#include "core/resource_packages/resource_package_general.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "render/mesh/svg_mesh_interface.h"
#include "scenes/records/kept_fields.h"
#include "scenes/world/zell_extensions.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_SUBCOMPONENT(DirtComponent, KivoComponent, Offset);
REGISTER_STATE(DirtComponent, progress, isDirty);

namespace {

using Purpose = SkinHelper::FloatPurposeEnum;

constexpr auto kDirt = SkinHelper::ColorTypeEnum::DirtColor;
constexpr float kFaceSeconds = 2;
constexpr float kSmallestScale = 0.25f;

}  // namespace

void DirtComponent::Awake(const Ref<ComponentContainer>& owner) {
  OwnerPet = owner.As<Pet>();
  if (!OwnerPet) Raise("{} is no pet, and only pets get dirty", owner->Name());
  KivoComponent::Awake(owner);
}

void DirtComponent::OnOwnerEnable() {
  Subscribed.Join(AllDirtComponents, this);
  const SkinHelper::Meshes& body = OwnerPet->TrySetupBodySVGS();
  // Without a body mesh there is no shader update to follow, but the component is already in the
  // shared list and can still be scrubbed.
  if (body.empty()) return;
  watched_mesh_ = body.front();
  // The mud texture is set again whenever this mesh reports an updated shader, besides the first
  // time in OnOwnerStart.
  Subscribed.To(watched_mesh_->OnUpdatedShader, this, &DirtComponent::UpdateMudTexture);
}

void DirtComponent::OnOwnerStart() {
  UpdateMudTexture();
  const Ref<CollisionArea> box = OwnerPet->WorldCollisionDetector.GroundCollisionBox;
  // A box 2 wide and 1.5 high averages 1.75 and gives 0.75; averages of 1.25 or less give 0.25,
  // and of 2 or more give 1.
  const float scale = Clamp((box->GetWorldWidth() + box->GetWorldHeight()) / 2 - 1, kSmallestScale, 1.0f);
  // The factor runs from 1 at full scale to 1.75 at the smallest, so small pets have their box
  // offset counted more strongly.
  OwnerPet->SetBodyShaderFloat(kDirt, Purpose::StartOffset, Offset + box->GetOffsetToBottom().y * (2 - scale));
  OwnerPet->SetBodyShaderFloat(kDirt, Purpose::Scale, scale);
}

void DirtComponent::UpdateMudTexture() { OwnerPet->SetBodyShaderTexture(kDirt, ResourcePackageGeneral::MudMask); }

void DirtComponent::SetProgress(float value) {
  progress = value;
  OwnerPet->SetBodyShaderFloat(kDirt, Purpose::ColorAlpha, progress);
}

void DirtComponent::MakeDirty(bool silently, float overrideProgress) {
  isDirty = true;
  SetProgress(overrideProgress == -1 ? 1 : overrideProgress);
  if (silently) return;
  AudioManager::Play(AudioParams::Create(ResourcePackageGeneral::Instance()->Sfx_Stain, MyTransform));
  if (OwnerPet->FaceAnimator) OwnerPet->FaceAnimator->SetExpressionTemporarily(FaceExpressionEnum::Happy, kFaceSeconds);
}

void DirtComponent::MakeClean(bool silently) {
  // A pet that is already clean returns here, so it does not celebrate again.
  if (!isDirty) return;
  isDirty = false;
  SetProgress(0);
  if (!silently) Celebrate();
}

void DirtComponent::Scrub(float amount) {
  if (!isDirty) return;
  // Stopping at 0 keeps the opacity from going negative: 0.03 less 0.05 gives 0, which clears
  // isDirty and celebrates once.
  SetProgress(Max(progress - amount, 0.0f));
  isDirty = progress > 0;
  if (!isDirty) Celebrate();
}

void DirtComponent::Celebrate() {
  const Ref<ResourcePackageGeneral> general = ResourcePackageGeneral::Instance();
  ZellExtensions::SpawnUnique(general->Pfx_SimpleSparklesOnce, MyTransform->Position(), Quaternion(), "");
  AudioManager::Play(AudioParams::Create(general->Sfx_Sparkle, MyTransform));
  const auto face = Random::Chance(0.5f) ? FaceExpressionEnum::Surprised : FaceExpressionEnum::Blink;
  if (OwnerPet->FaceAnimator) OwnerPet->FaceAnimator->SetExpressionTemporarily(face, kFaceSeconds);
}

namespace {

/// A thing with no dirt at all is stored as clean.
struct CleanUnlessDirty {
  static float ToRecord(float progress) {
    return progress > 0 ? progress : DirtComponent::SerializableDirtComponent::kClean;
  }
};

}  // namespace

KEPT_RECORD_FIELDS(DirtComponent::SerializableDirtComponent, DirtComponent,
                   records::SavedFrom<CleanUnlessDirty>(&_::progress, &DirtComponent::progress),
                   records::OnLoad([](const _& record, DirtComponent& dirt) {
                     // kClean is -1, the value MakeDirty takes to mean fully dirty, so it has to
                     // go to MakeClean instead.
                     if (record.progress > kClean) {
                       dirt.MakeDirty(true, record.progress);
                     } else {
                       dirt.MakeClean(true);
                     }
                   }));

}  // namespace kivo
