/*
 * Taps crop growers that stay under the tool's area for TapTime seconds while it is held. HoldDown
 * runs on the owner's hold and move calls and keeps trackedTappables up to date, while a routine
 * on the owner looks through that list at intervals and taps those whose wait is over. Tapped
 * growers are remembered until the release, which stops the routine and empties both lists.
 */
#include "interactions/relays/mass_tapper.h"

#include "core/objects/component_container.h"
#include "engine/data/register.h"
#include "engine/particles/particle_system.h"
#include "interactions/tappables/tappable_object.h"
#include "props/machines/farming/crop_grower.h"
#include "world/collision/collision_area.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {
namespace {

// A tap can come this much later than TapTime: with a TapTime of 1, about 1 to 1.1 seconds after
// the wait began.
constexpr float kTapPassInterval = 0.1f;

}  // namespace

REGISTER_SUBCOMPONENT(MassTapper, KivoComponent, TapTime, TapperArea, PreTapParticles, OnTapParticles);

void MassTapper::Awake(const Ref<ComponentContainer>& container) {
  if (!Enabled) return;
  owner = container;
  KivoComponent::Awake(container);
}

// Tests the grower's touch area rather than its position; if either area is absent, the grower
// counts as not under the tool.
bool MassTapper::IsUnderArea(const Ref<TappableObject>& tappable) const {
  const Ref<TouchInputParser>& parser = tappable->TouchParser;
  return TapperArea && parser && parser->CBArea && parser->CBArea->Touches(TapperArea);
}

void MassTapper::HoldDown() {
  if (!Enabled || !owner) return;
  if (!tapRoutine.IsRunning()) tapRoutine = owner->StartRoutine(TapWaitingGrowers());
  const List<Ref<CropGrower>> growers = CropGrower::AllGrowers;
  for (const Ref<CropGrower>& grower : growers) {
    if (!grower) continue;
    const Ref<TappableObject> tappable = &grower->Tappable;
    if (!tappable->IsEnabled() || previouslyTappedTappables.Contains(tappable)) continue;
    const auto tracked = std::ranges::find_if(trackedTappables,
                                              [&](const TrackedTappable& entry) { return entry.Tappable == tappable; });
    // A grower that slips out loses the time it has waited, and starts from zero if it comes back.
    if (!IsUnderArea(tappable)) {
      if (tracked != trackedTappables.end()) {
        Retire(*tracked);
        trackedTappables.erase(tracked);
      }
      continue;
    }
    // With three entries in the pool, a fourth grower starts its wait only when a place comes
    // free. An empty pool means that nothing is tracked or tapped.
    if (tracked != trackedTappables.end() || trackedTappables.Count() >= PreTapParticles.Count()) continue;
    Track(tappable);
  }
}

void MassTapper::Track(const Ref<TappableObject>& tappable) {
  const Ref<ParticleSystem> particles = GetParticlesForTappable(PreTapParticles);
  if (particles) {
    particles->SetPosition(tappable->MyTransform->Position());
    particles->Play();
  }
  // Added even when no effect was free, so the wait runs without one.
  trackedTappables.Add({tappable, Time::Now(), particles});
}

Routine MassTapper::TapWaitingGrowers() {
  for (;;) {
    for (int i = 0; i < trackedTappables.Count();) {
      TrackedTappable& tracked = trackedTappables[i];
      if (!tracked.Tappable) {
        Retire(tracked);
        trackedTappables.RemoveAt(i);
      } else if (!IsUnderArea(tracked.Tappable)) {
        // The next tracking step lets it go.
        Retire(tracked);
        ++i;
      } else if (Time::Now() - tracked.TimeHoldStart < TapTime) {
        ++i;
      } else {
        Tap(tracked);
        // HoldDown does not take it up again, as Tap has put it in previouslyTappedTappables.
        trackedTappables.RemoveAt(i);
      }
    }
    co_await Seconds(kTapPassInterval);
  }
}

void MassTapper::Tap(TrackedTappable& tracked) {
  // A grower that refuses the switch counts as tapped all the same, until the tool is let go.
  tracked.Tappable->SwitchState(false);
  tracked.HasTapped = true;
  RemoveParticlesFromTappable(std::exchange(tracked.PreTapParticles, nullptr));
  tracked.OnTapParticles = GetParticlesForTappable(OnTapParticles);
  if (tracked.OnTapParticles) {
    tracked.OnTapParticles->SetPosition(tracked.Tappable->MyTransform->Position());
    tracked.OnTapParticles->Play();
  }
  previouslyTappedTappables.Add(tracked.Tappable);
}

// Swapping each field for null keeps a second call from putting the same effect away twice.
void MassTapper::Retire(TrackedTappable& tracked) {
  RemoveParticlesFromTappable(std::exchange(tracked.PreTapParticles, nullptr));
  RemoveParticlesFromTappable(std::exchange(tracked.OnTapParticles, nullptr));
}

void MassTapper::OnOwnerRelease() {
  if (!Enabled) return;
  std::exchange(tapRoutine, nullptr).Stop();
  // Must come before the list is cleared, since the entries tell which effects are in use.
  for (TrackedTappable& tracked : trackedTappables) Retire(tracked);
  previouslyTappedTappables.clear();
  trackedTappables.clear();
}

void MassTapper::OnOwnerLateUpdate() {
  if (!Enabled) return;
  for (const TrackedTappable& tracked : trackedTappables) {
    if (!tracked.Tappable) continue;
    const Vector3 at = tracked.Tappable->MyTransform->Position();
    if (tracked.PreTapParticles) tracked.PreTapParticles->SetPosition(at);
    if (tracked.OnTapParticles) tracked.OnTapParticles->SetPosition(at);
  }
}

// Null when all are still alive, which includes stopped ones whose last particles are fading.
Ref<ParticleSystem> MassTapper::GetParticlesForTappable(const List<Ref<ParticleSystem>>& particleChoices) {
  for (const Ref<ParticleSystem>& particles : particleChoices) {
    if (!particles || particles->IsAlive()) continue;
    particles->GetObject()->SetActive(true);
    return particles;
  }
  return nullptr;
}

void MassTapper::RemoveParticlesFromTappable(const Ref<ParticleSystem>& particles) {
  if (!particles) return;
  particles->Stop();
  if (owner) owner->StartCountedCoroutine(PutAwayWhenDead(particles));
}

// Takes its own Ref, because a reference to the caller's could dangle once the routine is
// suspended. Both objects are checked again after the wait, as either may have gone meanwhile.
Routine MassTapper::PutAwayWhenDead(Ref<ParticleSystem> particles) {
  while (particles && particles->IsAlive()) co_await NextFrame();
  if (!particles || !owner) co_return;
  particles->SetPosition(owner->Position());
  particles->GetObject()->SetActive(false);
}

}  // namespace kivo
