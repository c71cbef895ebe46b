/*
 * Answers a trashed item with particles and a sound, chosen in OnTrashed by whether it is food,
 * paper or something else. OnEnable ties OnTrashed to the event OnEatItem, and food first lends
 * its two colours to the shreds.
 */
#include "props/machines/appliances/paper_shredder.h"

#include "core/items/item.h"
#include "engine/data/field_pairs.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"

namespace kivo {

REGISTER_COMPONENT(PaperShredder, Trash, PostTrashParticles, PostTrashSound, PostTrashFoodParticles, PostTrashFoodSound,
                   PostTrashMiscParticles, PostTrashMiscSound, Owner);

namespace {

// The shreds of food have the food's own colours, as the two ends of their start colour.
constexpr std::tuple kShredColours{std::pair{&ParticleColor::Min, &TrashableComponent::FoodPrimary},
                                   std::pair{&ParticleColor::Max, &TrashableComponent::FoodSecondary}};

void Play(const Ref<ParticleSystem>& particles, PlayRandomClip& sound) {
  if (particles) particles->Play();
  sound.Play();
}

}  // namespace

void PaperShredder::Awake() {
  // The owner item gets a way back to its shredder, set before Trash::Awake runs.
  if (Owner) Owner->Shredder = this;
  Trash::Awake();
}

void PaperShredder::OnEnable() {
  Trash::OnEnable();
  Subscribed.To(OnEatItem, this, &PaperShredder::OnTrashed);
}

void PaperShredder::OnTrashed(Ref<Item> item) {
  if (!item) return;
  // Edible is tested first, so food that is tagged as Paper still counts as food.
  if (!item->Trashable.Edible) {
    if (item->HasTag(Tag::Paper)) {
      Play(PostTrashParticles, PostTrashSound);
    } else {
      Play(PostTrashMiscParticles, PostTrashMiscSound);
    }
    return;
  }
  if (PostTrashFoodParticles) {
    // Inactive child systems are coloured too, and before Play, so that no shreds start out in an
    // earlier item's colours.
    for (const Ref<ParticleSystem>& shreds :
         PostTrashFoodParticles->GetComponentsInChildren<ParticleSystem>(Inactive::Include)) {
      CopyInto(shreds->StartColor, item->Trashable, kShredColours);
    }
  }
  Play(PostTrashFoodParticles, PostTrashFoodSound);
}

}  // namespace kivo
