/*
 * Shows a liquid's smoke, fizz and foam with its own copies of the manager's effects, and plays
 * the reaction that ends with an empty container. UpdateAllParticles works out each copy afresh
 * from the untouched effect and the amounts held. React starts RunReaction, which lets
 * PlayReactions show the effects and give the duration, then fades the colour and empties the
 * holder. The kinds, the effect members and the particle types share one order, on which the loops
 * by index rely.
 */
#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

#include "core/audio/audio_manager.h"
#include "core/objects/component_container.h"
#include "core/resource_packages/resource_package_general.h"
#include "engine/data/field_pairs.h"
#include "engine/particles/particle_system.h"
#include "world/liquids/liquid.h"
#include "world/liquids/liquid_container.h"
#include "world/liquids/liquid_manager.h"

namespace kivo {

namespace {

/// This much of a kind doubles its effect.
constexpr float kAmountThatDoubles = 5;
constexpr float kPlainFadeSeconds = 0.5f;
constexpr float kFadeStepSeconds = 0.05f;
constexpr float kReactionZ = -1;

// The settings of an effect that the liquid takes from the untouched one and scales by what it holds, each with the
// manager's bounds for it.
constexpr std::tuple kBounded{std::pair{&ParticleSystem::RateOverTime, &LiquidManager::EmissionFlux},
                              std::pair{&ParticleSystem::GravityModifier, &LiquidManager::GravityFlux},
                              std::pair{&ParticleSystem::StartSize, &LiquidManager::SizeFlux},
                              std::pair{&ParticleSystem::StartLifetime, &LiquidManager::LifetimeFlux}};
// Copying and scaling both go through this list, so a setting added to kBounded is copied, scaled
// and clamped alike.
constexpr auto kSettings = FirstSides(kBounded);

// What each kind takes from the manager and the sounds, in the order of the kinds: the untouched effect that the
// liquid's own copy follows, and the reaction that a boil shows with its sound.
struct Kind {
  Ref<ParticleSystem> LiquidManager::* untouched;
  Ref<ParticleSystem> LiquidManager::* reaction;
  Ref<AudioClip> ResourcePackageGeneral::* sound;
};
// An entry too many does not compile, but one too few leaves null member pointers at the end.
constexpr std::array<Kind, Liquid::kEffects.size()> kKinds{{
    {&LiquidManager::SmokeParticles, &LiquidManager::SmokeReaction,
     &ResourcePackageGeneral::Sfx_ChemicalReactionExplosion},
    {&LiquidManager::FizzParticles, &LiquidManager::FizzReaction, &ResourcePackageGeneral::Sfx_ChemicalReactionFizzing},
    {&LiquidManager::FoamParticles, &LiquidManager::FoamReaction, &ResourcePackageGeneral::Sfx_ChemicalReactionFoaming},
}};

Liquid::ParticleType KindAt(size_t index) { return static_cast<Liquid::ParticleType>(index); }

}  // namespace

int Liquid::AmountOf(ParticleType type) const {
  return type == ParticleType::Smoke ? SmokeAmount : type == ParticleType::Fizz ? FizzAmount : FoamAmount;
}

Ref<ParticleSystem> Liquid::PlaceEffect(const Ref<ParticleSystem>& effect, float z) const {
  const Ref<ParticleSystem> copy = Instantiate(effect, ParticleTransform);
  copy->GetObject()->SetLocalPosition({0, 0, z});
  copy->GetObject()->SetLocalScale(Vector3::One());
  return copy;
}

void Liquid::CreateParticles() {
  // The manager must be awake by now, since its effects are copied here.
  const Ref<LiquidManager> manager = LiquidManager::Instance();
  for (size_t i = 0; i < kKinds.size(); ++i) this->*kEffects[i] = PlaceEffect((*manager).*kKinds[i].untouched, 0);
  // Each plays while the liquid holds its kind, and never of itself when the cup is shown again.
  for (const auto effect : kEffects) (this->*effect)->PlayOnAwake = false;
  if (const auto base = owner->GetBaseObject()) base->DepthSorting.Sort();
}

void Liquid::UpdateAllParticles() {
  const Ref<LiquidManager> manager = LiquidManager::Instance();
  if (!manager) return;
  for (size_t i = 0; i < kKinds.size(); ++i)
    UpdateParticles(this->*kEffects[i], (*manager).*kKinds[i].untouched, KindAt(i));
}

void Liquid::UpdateParticles(const Ref<ParticleSystem>& particles, const Ref<ParticleSystem>& unTouched,
                             ParticleType type) {
  if (!particles) return;
  // One third liquid and two thirds white: pure red (1, 0, 0) gives about (1, 0.67, 0.67).
  particles->StartColor = UseParticleColorOverride ? ParticleColorOverride : (LiquidColor + 2 * Color::White()) / 3;
  // Starting from the untouched settings keeps the scaling below from piling up over repeated
  // calls.
  TransferSettings(*particles, *unTouched);

  const auto total = static_cast<float>(AllAmount());
  const auto amount = static_cast<float>(Max(AmountOf(type), 0));
  // The amount strengthens the effect and the other contents weaken it. With 5 of this kind in a
  // total of 10, the settings are first doubled, then halved, and end as they began. With none of
  // it in a total of 10, the second step brings them to 0. An empty liquid skips both, so there is
  // no division by zero.
  if (amount > 0) ChangeSettings(*particles, amount / kAmountThatDoubles + 1);
  if (const float others = total - amount; others > 0) ChangeSettings(*particles, 1 - others / total);

  const Ref<LiquidManager> manager = LiquidManager::Instance();
  ForEachEntry(kBounded, [&](const auto& bounded) {
    ParticleValue& value = (*particles).*bounded.first;
    const LiquidManager::MinMax range = (*manager).*bounded.second;
    // Clamping comes last, so that the bounds hold for the scaled value: with a range of 0 to 100,
    // a rate of 80 doubled to 160 ends at 100.
    value = Clamp(value.Constant(), range.Min, range.Max);
  });
  if (amount > 0) particles->Play();
}

void Liquid::TransferSettings(ParticleSystem& to, const ParticleSystem& from) { CopyInto(to, from, kSettings); }

void Liquid::ChangeSettings(ParticleSystem& particles, float mod) {
  std::apply([&](auto... setting) { ((particles.*setting = (particles.*setting).Constant() * mod), ...); }, kSettings);
}

// The manager runs it, so that it goes on when the cup is packed away or hidden.
void Liquid::React() { reactRoutine = LiquidManager::Instance()->StartCountedCoroutine(RunReaction()); }

float Liquid::PlayReaction(ParticleType type, const Ref<ParticleSystem>& effect, const Ref<AudioClip>& sound) {
  // An absent kind adds no time to the longest reaction.
  if (AmountOf(type) < 1) return 0;
  const Ref<ParticleSystem> reaction = PlaceEffect(effect, kReactionZ);
  // This also starts the reaction, since the amount is above zero here.
  UpdateParticles(reaction, effect, type);

  // The purer the liquid, the lower and louder it sounds.
  const float impurity = 1 - static_cast<float>(AmountOf(type)) / static_cast<float>(AllAmount());
  // A pure liquid has pitch 1 and volume 1. At half purity the pitch is 1 + 0.5 * 1.5 * 1.5 =
  // 2.125 and the volume about 0.47.
  const float pitch = 1 + impurity * (1 + impurity) * (1 + impurity);
  AudioManager::Play(AudioParams::Create(
      sound, MyTransform,
      {.Force2D = false, .Volume = 1 / pitch, .Pitch = pitch, .MinDistance = AudioParams::kMadeInCodeMinDistance}));
  return reaction->Duration;
}

float Liquid::PlayReactions() {
  for (const auto effect : kEffects) {
    if (this->*effect) (this->*effect)->Stop();
  }
  if (!ContainsScience || (SmokeAmount == 0 && FizzAmount == 0 && FoamAmount == 0)) return kPlainFadeSeconds;

  for (const auto effect : kEffects) {
    // Smoke clears the running effects of all three kinds, not just its own.
    if (this->*effect && SmokeAmount >= 1) (this->*effect)->Clear();
  }
  const Ref<LiquidManager> manager = LiquidManager::Instance();
  const Ref<ResourcePackageGeneral> sounds = ResourcePackageGeneral::Instance();
  float longest = -kInfinity;
  for (size_t i = 0; i < kKinds.size(); ++i) {
    longest = std::max(longest, PlayReaction(KindAt(i), (*manager).*kKinds[i].reaction, (*sounds).*kKinds[i].sound));
  }
  return longest;
}

Routine Liquid::RunReaction() {
  const float duration = PlayReactions();
  const float end = Time::Now() + duration;
  isReacting = true;

  const Ref<LiquidContainer> holder = OwnerLiquidHolder();
  // A science liquid with nothing but smoke skips the fade and is emptied at once.
  const bool goes_up_in_smoke = ContainsScience && FizzAmount == 0 && FoamAmount == 0 && ClearAmount == 0;
  while (holder && !goes_up_in_smoke && end > Time::Now()) {
    co_await Seconds(kFadeStepSeconds);
    // The holder may have gone during the wait, as the manager runs this routine and not the cup.
    if (!holder) break;
    // Each step scales the alpha left by the step before, so the fade is faster than linear: over
    // 0.5 seconds the factors 0.9, 0.8 and 0.7 leave about 0.9, 0.72 and 0.5. A duration of 0
    // never gets here.
    LiquidColor.a *= Max(end - Time::Now(), 0.0f) / duration;
    holder->ColorLiquid(LiquidColor);
  }
  if (holder) holder->Empty(true);
  isReacting = false;
}

}  // namespace kivo
