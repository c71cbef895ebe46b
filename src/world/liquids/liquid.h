#pragma once

#include <array>
#include <utility>

#include "core/combining/combine_id.h"
#include "core/objects/kivo_component.h"
#include "engine/math/color.h"
#include "engine/scene/routine.h"
#include "scenes/records/record_fwd.h"

namespace kivo {

class AudioClip;
class LiquidContainer;
class ParticleSystem;

/// What a cup, a tap or a lake holds: a colour, and how much of it is clear, smokes, fizzes and foams.
class Liquid : public KivoComponent {
 public:
  enum class ParticleType { Smoke, Fizz, Foam };

  class SerializableLiquid {
   public:
    DECLARE_KEPT_RECORD(SerializableLiquid, Liquid);

    /// Zero rather than None: these are the stored bytes of a container that is not in use.
    CombineIDEnum CombineID{};
    bool ContainsScience = false;
    int LiquidAmountClear = 0;
    int LiquidAmountSmoke = 0;
    int LiquidAmountFizz = 0;
    int LiquidAmountFoam = 0;
    /// Each channel truncated to a byte.
    uint8_t ColorR = 0;
    uint8_t ColorG = 0;
    uint8_t ColorB = 0;
    uint8_t ColorA = 0;
  };

  /// Reacts chemically when it has boiled.
  bool ContainsScience = false;
  /// Every pour from it is a fresh random liquid.
  bool GoCrazy = false;
  /// Transparent black while it has none.
  Color LiquidColor;
  /// A pour from it has its own colour or one of these.
  List<Color> ExtraColors;
  CombineIDEnum CombineID = CombineIDEnum::None;
  float BoilTime = 3;
  Ref<GameObject> ParticleTransform;
  float ParticleWidth = 1;
  bool UseParticleColorOverride = false;
  Color ParticleColorOverride;
  Ref<ParticleSystem> SmokeParticles;
  Ref<ParticleSystem> FizzParticles;
  Ref<ParticleSystem> FoamParticles;
  int ClearAmount = 0;
  int SmokeAmount = 0;
  int FizzAmount = 0;
  int FoamAmount = 0;
  /// How much of each kind it holds, for what takes them all.
  static constexpr std::array kAmounts{&Liquid::ClearAmount, &Liquid::SmokeAmount, &Liquid::FizzAmount,
                                       &Liquid::FoamAmount};
  /// Its own copy of each kind's effect, in the order of the kinds.
  static constexpr std::array kEffects{&Liquid::SmokeParticles, &Liquid::FizzParticles, &Liquid::FoamParticles};
  bool isReacting = false;
  Routine reactRoutine;

  void Awake(const Ref<ComponentContainer>& container) override;
  /// In its holder's own start; the liquid of a tap or of a lake has nothing to start.
  void OnOwnerStart() override;
  /// Only forgets its reaction, which runs on elsewhere.
  void OnOwnerDestroy() override { reactRoutine = nullptr; }

  int AllAmount() const;
  /// Whether it tastes bad.
  bool IsShittyBlend() const;
  bool IsEqualTo(const Liquid& other) const;
  /// None for the liquid of a source or a lake.
  Ref<LiquidContainer> OwnerLiquidHolder() const;

  /// Mixes a pour from `source` into this liquid.
  void Add(Liquid& source);
  static Color SelectColor(const Liquid& source);
  void Clear();
  void Randomize();
  void Randomize(Color specificColor);
  /// Ends a boil: the liquid fades away, with a show if it contains science.
  void React();

  void UpdateAllParticles();
  void UpdateParticles(const Ref<ParticleSystem>& particles, const Ref<ParticleSystem>& unTouched, ParticleType type);
  static void TransferSettings(ParticleSystem& to, const ParticleSystem& from);
  static void ChangeSettings(ParticleSystem& particles, float mod);

 private:
  /// The mean of every colour poured in, in constant space: a shower pours once a frame.
  struct ColorMean {
    void Add(Color color);
    Color Value() const;

    double r = 0, g = 0, b = 0, a = 0;
    double count = 0;

    /// Each channel's sum beside the colour's channel.
    static constexpr std::array kChannels{std::pair{&ColorMean::r, &Color::r}, std::pair{&ColorMean::g, &Color::g},
                                          std::pair{&ColorMean::b, &Color::b}, std::pair{&ColorMean::a, &Color::a}};
  };

  int AmountOf(ParticleType type) const;
  void UpdateBoilTime();
  void CreateParticles();
  Ref<ParticleSystem> PlaceEffect(const Ref<ParticleSystem>& effect, float z) const;
  /// Returns how long the effect lasts.
  float PlayReaction(ParticleType type, const Ref<ParticleSystem>& effect, const Ref<AudioClip>& sound);
  float PlayReactions();
  Routine RunReaction();

  Ref<ComponentContainer> owner;
  ColorMean AddedColors;
};

}  // namespace kivo
