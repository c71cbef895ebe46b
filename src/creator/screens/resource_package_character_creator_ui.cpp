/*
 * Gives every part of the creator one place to play its sounds from, by way of a static reference
 * to the live component. Awake publishes that reference and OnDestroy withdraws it, so PlayOnce
 * has something to play only between the two. Callers name a clip by pointer to member and so need
 * no instance themselves.
 */
#include "creator/screens/resource_package_character_creator_ui.h"

#include "core/audio/audio_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(ResourcePackageCharacterCreatorUI, Behaviour, SFX_Music, SFX_ButtonCategoryPress,
                   SFX_SubCategoryOpen, SFX_ButtonBack, SFX_ItemSelect, SFX_ItemDrop, SFX_CharacterTap,
                   SFX_ButtonResetSelection, SFX_ButtonRandom, SFX_ScreenTransition, SFX_SlotEnter, SFX_SlotClear,
                   SFX_SlotClearBuildup, SFX_SlotScrolling);

namespace {

/// Before every part of the creator, which play its sounds.
constexpr int kWakesBeforeTheCreator = -200;

}  // namespace

int ResourcePackageCharacterCreatorUI::ExecutionOrder() const { return kWakesBeforeTheCreator; }

void ResourcePackageCharacterCreatorUI::Awake() { instance = this; }

// An instance that woke later may have taken the place already, and the older one must not clear
// it.
void ResourcePackageCharacterCreatorUI::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void ResourcePackageCharacterCreatorUI::PlayOnce(Ref<AudioClip> ResourcePackageCharacterCreatorUI::* clip) {
  const Ref<ResourcePackageCharacterCreatorUI> sounds = instance;
  if (!sounds || !((*sounds).*clip)) return;
  AudioManager::Play(
      AudioParams::Create((*sounds).*clip, nullptr, {.MinDistance = AudioParams::kMadeInCodeMinDistance}));
}

}  // namespace kivo
