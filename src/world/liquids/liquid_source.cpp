/*
 * Runs a source of liquid that a tap, a held container or a loaded record turns on. They all go
 * through TurnOn and TurnOff, which switch the sounds and particles and then raise the events;
 * TurnOn also washes the pets in its places. A source that dispenses independently has a routine
 * besides, which runs while it is enabled and fills the containers that touch its area. IsTurnedOn
 * is the state they share, and ForcedTurnedOn keeps a tapped source from turning itself off.
 */
#include "world/liquids/liquid_source.h"

#include <algorithm>

#include "characters/pets/pet.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "scenes/loading/loading_manager.h"
#include "world/collision/collision_area.h"
#include "world/liquids/liquid_container.h"
#include "world/liquids/serializable_liquid_source.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(LiquidSource, ComponentContainer, TouchParser, ContainerArea, IsTurnedOn, DispensesIndependently,
                   ForcedTurnedOn, TempDispenseDuration, RandomizeDispenseTimeWhenMany, WhileOnAudio, TurnOffAudio,
                   WhileOffParticles, WhileOnParticles, LiquidComponent, MudRemoveTransforms);

namespace {

constexpr double kLongestTap = 0.2;
/// How far particles are run ahead so that they are flowing when first seen.
constexpr float kWarmUpSeconds = 5;
constexpr float kQuietSecondsAfterLoad = 1;
constexpr float kIdleSeconds = 0.1f;
constexpr float kShortestWait = 0.5f;
constexpr float kLongestWait = 2;

void StartFlow(ParticleSystem& particles, bool silently) {
  if (silently) particles.Simulate(kWarmUpSeconds);
  particles.Play();
}

}  // namespace

void LiquidSource::Start() {
  if (!ContainerArea) Log::Error("{} is missing it's container detection area!", Name());
  const Liquid& liquid = LiquidComponent;
  // Without GoCrazy, at least one amount must be above zero; otherwise the source falls back to
  // one part of clear liquid.
  if (!liquid.GoCrazy && std::ranges::all_of(Liquid::kAmounts, [&](auto amount) { return liquid.*amount <= 0; })) {
    Log::Error("{}'s LiquidSource's Liquid's content has a content ratio of zero!", Name());
    LiquidComponent.ClearAmount = 1;
    return;
  }
  if (IsTurnedOn) TurnOn(false, true, false);
  started = true;
}

void LiquidSource::OnEnable() {
  ComponentContainer::OnEnable();
  for (const auto& place : MudRemoveTransforms) {
    Subscribed.To(place->DepthSorting.OnAttachPost, this, &LiquidSource::OnAttachToCleanTransform);
  }
  if (TouchParser) {
    Subscribed.To(TouchParser->OnPick, this, &LiquidSource::StartCounting);
    Subscribed.To(TouchParser->OnRelease, this, &LiquidSource::TapToggle);
  }
  if (DispensesIndependently) fillAllInRange = StartRoutine(FillAllInRange());
  Subscribed.Join(AllLiquidSources, this);
  // Until Start has run, nothing is shown here: Start turns a running source on silently, while
  // later enables do it with sound.
  if (!started) return;
  if (IsTurnedOn) {
    TurnOn(false, false, false);
  } else {
    TurnOff(false, false);
  }
}

void LiquidSource::OnDisable() {
  ComponentContainer::OnDisable();
  fillAllInRange.Stop();
}

void LiquidSource::TurnOn(bool temporarily, bool silently, bool remotely) {
  IsTurnedOn = true;
  // A pending turn-off is dropped, so each temporary call starts the time anew: with 1.5 seconds,
  // calls at 0 and 1 turn it off at 2.5.
  StopCountedCoroutine(waitThenTurnOffRoutine);
  if (WhileOnAudio.Enabled && !WhileOnAudio.IsPlaying) WhileOnAudio.Play();
  if (WhileOffParticles) WhileOffParticles->Stop();
  if (WhileOnParticles) StartFlow(*WhileOnParticles, silently);
  if (temporarily && !ForcedTurnedOn) waitThenTurnOffRoutine = StartCountedCoroutine(TurnOffDelayed());
  OnTurnedOn(silently, remotely);
  // This washes the pets already in place; those that come while it runs are washed by
  // OnAttachToCleanTransform.
  for (const auto& place : MudRemoveTransforms) {
    for (const Ref<Pet>& pet : place->GetComponentsInChildren<Pet>()) pet->Dirtiness.MakeClean(silently);
  }
}

void LiquidSource::TurnOff(bool silently, bool remotely) {
  IsTurnedOn = false;
  if (!silently && !LoadingManager::IsLoadingScene) TurnOffAudio.Play();
  if (WhileOnAudio.Enabled) WhileOnAudio.Stop();
  if (WhileOnParticles) WhileOnParticles->Stop();
  // Turning off a source that is already off leaves its idle particles running instead of starting
  // them again.
  if (WhileOffParticles && !WhileOffParticles->IsPlaying()) StartFlow(*WhileOffParticles, silently);
  OnTurnedOff(silently, remotely);
}

Routine LiquidSource::TurnOffDelayed() {
  co_await Seconds(TempDispenseDuration);
  TurnOff(false, false);
}

void LiquidSource::StartCounting() { holdTime = Time::PreciseNow(); }

void LiquidSource::TapToggle() {
  // A press of exactly the longest length is a tap.
  if (!TouchInputParser::IsTap(holdTime, kLongestTap, TapLimit::Included)) return;
  // The tap goes by whether it is running, not by who turned it on, so a tap during a temporary
  // flow ends it.
  ForcedTurnedOn = !IsTurnedOn;
  if (ForcedTurnedOn) {
    TurnOn(false, false, false);
  } else {
    TurnOff(false, false);
  }
}

void LiquidSource::OnAttachToCleanTransform(Ref<ComponentContainer> thing) {
  const Ref<Pet> pet = thing.As<Pet>();
  // Pets attached within the first second of the scene are cleaned silently.
  if (IsTurnedOn && pet) pet->Dirtiness.MakeClean(Time::SinceSceneLoad() < kQuietSecondsAfterLoad);
}

Routine LiquidSource::FillAllInRange() {
  const auto& containers = LiquidContainer::LiquidContainers;
  while (true) {
    while (!IsTurnedOn) co_await Seconds(kIdleSeconds);
    // The list can change during the wait below, so it is walked by index with its count read
    // anew. Turning the source off ends the walk after the current container.
    for (int i = 0; i < containers.Count() && IsTurnedOn; ++i) {
      const Ref<LiquidContainer> container = containers[i];
      if (container->Unfillable || !container->MouthDetectionArea || !ContainerArea) continue;
      if (!container->MouthDetectionArea->Touches(ContainerArea)) continue;
      if (RandomizeDispenseTimeWhenMany) co_await Seconds(Random::Range(kShortestWait, kLongestWait));
      // The container may have gone during the random wait.
      if (container) container->AddLiquid(LiquidComponent);
    }
    // Without this wait, a pass that fills nothing would loop without ever giving control back.
    co_await NextFrame();
  }
}

}  // namespace kivo
