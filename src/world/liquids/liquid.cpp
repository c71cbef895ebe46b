/*
 * Mixes poured liquids into one and keeps its colour, boil time and particles in step with the
 * amounts. Add does the mixing: it settles the combine id, averages the colours, sums the amounts
 * and only then derives boil time and particles from them. Clear brings back the empty state that
 * Add recognises by a zero ClearAmount and a transparent colour. The owner stored in Awake is what
 * leads to the container around the liquid, so it must be set before the rest runs.
 */
#include "world/liquids/liquid.h"

#include <algorithm>

#include "core/items/item.h"
#include "engine/data/register.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "props/machines/farming/crop_grower.h"
#include "scenes/records/kept_fields.h"
#include "world/liquids/liquid_holder_simple.h"

namespace kivo {

REGISTER_SUBCOMPONENT(Liquid, KivoComponent, ContainsScience, GoCrazy, LiquidColor, ExtraColors, CombineID, BoilTime,
                      ParticleTransform, ParticleWidth, UseParticleColorOverride, ParticleColorOverride, ClearAmount,
                      SmokeAmount, FizzAmount, FoamAmount);
REGISTER_STATE(Liquid, isReacting);

namespace {

constexpr int kMostThatTastesGood = 3;
constexpr float kLongestBoil = 3;
constexpr float kShortestBoil = 1;
constexpr int kRandomAmountLimit = 5;
constexpr float kLeastRandomAlpha = 0.75f;

int Saturated(long long amount) {
  return static_cast<int>(
      std::clamp<long long>(amount, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The sum is made in the wider type and then clamped, so an amount at the int maximum stays there
// instead of overflowing.
void Grow(int& amount, int by) { amount = Saturated(static_cast<long long>(amount) + by); }

// A channel of 0.5 is 127.5 and is stored as 127, which loads as about 0.498.
uint8_t TruncatedByte(float channel) { return static_cast<uint8_t>(ToInt(Clamp01(channel) * 255)); }

/// One channel of the liquid's colour, stored as a byte, truncated.
template <float Color::* kChannel>
struct TruncatedChannel {
  static uint8_t ToRecord(const Liquid& liquid) { return TruncatedByte(liquid.LiquidColor.*kChannel); }
  static void Into(Liquid& liquid, uint8_t stored) { liquid.LiquidColor.*kChannel = static_cast<float>(stored) / 255; }
};

}  // namespace

void Liquid::ColorMean::Add(Color color) {
  for (const auto& [sum, channel] : kChannels) this->*sum += color.*channel;
  ++count;
}

Color Liquid::ColorMean::Value() const {
  Color mean;
  // Needs at least one colour added before, as it divides by the count.
  for (const auto& [sum, channel] : kChannels) mean.*channel = static_cast<float>(this->*sum / count);
  return mean;
}

void Liquid::Awake(const Ref<ComponentContainer>& container) {
  owner = container;
  KivoComponent::Awake(container);
}

void Liquid::OnOwnerStart() {
  // The liquid of a tap or of a lake only pours: only a holder's shows its particles.
  const Ref<LiquidContainer> holder = OwnerLiquidHolder();
  if (!holder) return;
  if (!ParticleTransform) ParticleTransform = MyTransform;
  if (ParticleTransform != MyTransform) ParticleTransform->SetLocalScale({ParticleWidth, 1, 1});

  if (holder->ShowParticles) CreateParticles();
  if (isReacting) {
    // A liquid that starts in the middle of a reaction is not resumed; its holder is emptied even
    // if it is infinite.
    holder->Empty(true);
  } else if (holder->Filled()) {
    // The starting colour counts as one pour, so that later colours blend with it rather than
    // replace it.
    AddedColors.Add(LiquidColor);
    UpdateBoilTime();
    UpdateAllParticles();
  }
}

int Liquid::AllAmount() const {
  long long all = 0;
  for (const auto amount : kAmounts) all += this->*amount;
  return Saturated(all);
}

bool Liquid::IsShittyBlend() const { return AllAmount() > kMostThatTastesGood; }

// Compares colour and amounts only; the combine id and the science flag play no part.
bool Liquid::IsEqualTo(const Liquid& other) const {
  return LiquidColor == other.LiquidColor &&
         std::ranges::all_of(kAmounts, [&](auto amount) { return this->*amount == other.*amount; });
}

Ref<LiquidContainer> Liquid::OwnerLiquidHolder() const {
  if (!owner) {
    Log::Error("Liquid's owner is null and this may be end of Zell as we know it- oh god!");
    return nullptr;
  }
  if (const auto item = owner.As<Item>()) return &item->LiquidHolder;
  if (const auto grower = owner.As<CropGrower>()) return &grower->LiquidHolder;
  if (const auto basin = owner.As<LiquidHolderSimple>()) return &basin->LiquidHolder;
  return nullptr;
}

void Liquid::Add(Liquid& source) {
  const Ref<LiquidContainer> holder = OwnerLiquidHolder();
  if (source.isReacting || (holder && holder->Unfillable)) return;
  // A pour into a reacting liquid breaks off the reaction and drops what is left, so the mix
  // starts from empty.
  if (isReacting && reactRoutine) {
    reactRoutine.Stop();
    Clear();
    isReacting = false;
  }

  // The first pour hands over its id; a later one with a different id makes the mix None.
  if (ClearAmount == 0) {
    CombineID = source.CombineID;
  } else if (CombineID != source.CombineID) {
    CombineID = CombineIDEnum::None;
  }
  ContainsScience |= source.ContainsScience;

  // A crazy source is rolled anew before each pour and is mixed in even if it happens to match.
  // Any other source equal to this liquid adds nothing, so a steady stream of one plain liquid
  // into an empty cup stops changing it after the first pour.
  if (source.GoCrazy) {
    source.Randomize();
  } else if (IsEqualTo(source)) {
    return;
  }
  const Color poured = source.GoCrazy || source.ExtraColors.empty() ? source.LiquidColor : SelectColor(source);
  AddedColors.Add(poured);
  // The first colour is taken as it is, later ones through the mean: red (1, 0, 0) and then blue
  // (0, 0, 1) give (0.5, 0, 0.5).
  if (LiquidColor != poured) LiquidColor = LiquidColor == Color::Clear() ? poured : AddedColors.Value();

  for (const auto amount : kAmounts) Grow(this->*amount, source.*amount);
  UpdateBoilTime();
  UpdateAllParticles();
}

Color Liquid::SelectColor(const Liquid& source) {
  // The -1 stands for the source's own colour, which thus takes part in the draw.
  const int index = Random::Range(-1, source.ExtraColors.Count());
  return index < 0 ? source.LiquidColor : source.ExtraColors[index];
}

void Liquid::UpdateBoilTime() {
  BoilTime = kLongestBoil;
  if (SmokeAmount < 1) return;
  const auto all = static_cast<float>(AllAmount());
  // The larger the share of smoke, the sooner it boils: 1 of 4 gives 3 * 3 / 4 = 2.25 seconds,
  // smoke alone the minimum of 1. The return above also keeps the total from being zero here.
  BoilTime = Max(kShortestBoil, kLongestBoil * (all - static_cast<float>(SmokeAmount)) / all);
}

void Liquid::Clear() {
  ContainsScience = false;
  LiquidColor = Color::Clear();
  AddedColors = {};
  for (const auto amount : kAmounts) this->*amount = 0;
  for (const auto effect : kEffects) {
    if (this->*effect) (this->*effect)->Stop();
  }
  if (FoamParticles) FoamParticles->Clear();
  CombineID = CombineIDEnum::None;
}

void Liquid::Randomize() {
  Randomize(Color{Random::Value(), Random::Value(), Random::Value()});
  // If all the amounts were rolled as zero, one clear unit keeps the liquid from being empty.
  if (AllAmount() == 0) ClearAmount = 1;
}

void Liquid::Randomize(Color specificColor) {
  LiquidColor = specificColor.WithAlpha(Random::Range(kLeastRandomAlpha, 1.0f));
  for (const auto amount : kAmounts) this->*amount = Random::Range(0, kRandomAmountLimit);
}

KEPT_RECORD_FIELDS(Liquid::SerializableLiquid, Liquid, records::Kept(&_::CombineID, &Liquid::CombineID),
                   records::Kept(&_::ContainsScience, &Liquid::ContainsScience),
                   records::Kept(&_::LiquidAmountClear, &Liquid::ClearAmount),
                   records::Kept(&_::LiquidAmountSmoke, &Liquid::SmokeAmount),
                   records::Kept(&_::LiquidAmountFizz, &Liquid::FizzAmount),
                   records::Kept(&_::LiquidAmountFoam, &Liquid::FoamAmount),
                   records::Kept<TruncatedChannel<&Color::r>>(&_::ColorR, records::Itself),
                   records::Kept<TruncatedChannel<&Color::g>>(&_::ColorG, records::Itself),
                   records::Kept<TruncatedChannel<&Color::b>>(&_::ColorB, records::Itself),
                   records::Kept<TruncatedChannel<&Color::a>>(&_::ColorA, records::Itself),
                   records::OnLoad(&Liquid::UpdateAllParticles));

}  // namespace kivo
