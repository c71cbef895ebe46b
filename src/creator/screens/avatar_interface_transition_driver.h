/*
 * Offers two routines, one for each direction between the slot row and the customization screen,
 * with the durations and the scale that belong to the change. Both take the same five views and
 * the character's ID. Only the way into customization also takes a particle effect and a position
 * where the mannequin ends. The struct has no instance state, so a caller needs no object of it
 * and hands in what a transition works on.
 */
#pragma once

#include "core/identity/id_component.h"
#include "engine/base/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/routine.h"

namespace kivo {

class AvatarCategoryListController;
class AvatarPaletteController;
class AvatarSlotsView;
class AvatarWobbinField;
class KivoView;
class ParticleSystem;

/// How the creator's two screens hand over to each other.
struct AvatarInterfaceTransitionDriver {
  static constexpr float ExpandSeconds = 0.5f;
  static constexpr float ContractSeconds = 0.3f;
  static constexpr float CustomizationScale = 1.3f;

  static Routine TransitionToCustomization(Ref<AvatarPaletteController> paletteController,
                                           Ref<AvatarCategoryListController> categoryListController,
                                           Ref<AvatarSlotsView> slotsView, Ref<AvatarWobbinField> wobbinBackground,
                                           Ref<KivoView> mannequinAnchor, IDcomponent characterID,
                                           Ref<ParticleSystem> particleEffect, Vector2 mannequinEndPosition);
  static Routine TransitionToSlots(Ref<AvatarPaletteController> paletteController,
                                   Ref<AvatarCategoryListController> categoryListController,
                                   Ref<AvatarSlotsView> slotsView, Ref<AvatarWobbinField> wobbinBackground,
                                   Ref<KivoView> mannequinAnchor, IDcomponent characterID);
};

}  // namespace kivo
