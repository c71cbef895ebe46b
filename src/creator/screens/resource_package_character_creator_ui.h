#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class AudioClip;

/// The sounds of the character creator, for all its parts.
class ResourcePackageCharacterCreatorUI : public Behaviour {
 public:
  Ref<AudioClip> SFX_Music;
  Ref<AudioClip> SFX_ButtonCategoryPress;
  Ref<AudioClip> SFX_SubCategoryOpen;
  Ref<AudioClip> SFX_ButtonBack;
  Ref<AudioClip> SFX_ItemSelect;
  Ref<AudioClip> SFX_ItemDrop;
  Ref<AudioClip> SFX_CharacterTap;
  Ref<AudioClip> SFX_ButtonResetSelection;
  Ref<AudioClip> SFX_ButtonRandom;
  Ref<AudioClip> SFX_ScreenTransition;
  Ref<AudioClip> SFX_SlotEnter;
  Ref<AudioClip> SFX_SlotClear;
  Ref<AudioClip> SFX_SlotClearBuildup;
  Ref<AudioClip> SFX_SlotScrolling;

  /// The creator's own; none outside the creator.
  static Ref<ResourcePackageCharacterCreatorUI> Instance() { return instance; }
  /// Once, as a plain interface sound; nothing for a clip that is not set or outside the creator.
  static void PlayOnce(Ref<AudioClip> ResourcePackageCharacterCreatorUI::* clip);

 protected:
  int ExecutionOrder() const override;
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline Ref<ResourcePackageCharacterCreatorUI> instance;
};

}  // namespace kivo
