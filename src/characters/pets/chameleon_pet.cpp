/*
 * Recolours a pet after it eats or drinks, either by a timed fade to new colours or by an endless
 * turn round the hue circle. The mouth's events lead to StartShift, which replaces a fade already
 * running, or raise isRainbow, which lets Update take over. Both ways read the current colours and
 * write them back through SetChameleonColors, so one picks up where the other left off. The record
 * keeps the targets and the rainbow flag rather than the colours of the moment.
 */
#include "characters/pets/chameleon_pet.h"

#include "characters/face/mouth.h"
#include "core/trash/trashable_component.h"
#include "core/util/color_hsv.h"
#include "engine/base/strings.h"
#include "engine/data/register.h"
#include "render/mesh/svg_mesh_interface.h"
#include "scenes/records/kept_fields.h"
#include "world/liquids/liquid.h"

namespace kivo {

REGISTER_COMPONENT(ChameleonPet, Pet, targetPrimaryColor, targetSecondaryColor, isRainbow);
REGISTER_STATE(ChameleonPet, currentPrimaryColor, currentSecondaryColor);
REGISTER_RECORD(ChameleonPet, ChameleonPet::SerializableChameleonPet, 37);

namespace {

constexpr float kDrinkHueShift = 0.2f;
constexpr float kDrinkBrighten = 0.2f;
constexpr float kShiftDelay = 1;
constexpr float kShortestPhase = 0.25f;
constexpr float kBodyPhaseSeconds = 15;
constexpr float kPatternPhaseSeconds = 20;
/// Once round the rainbow in 6.7 seconds.
constexpr float kRainbowHueSpeed = 0.15f;
constexpr float kRainbowTarget = 0.9f;
constexpr float kRainbowDrift = 0.1f;

float Squared(float x) { return x * x; }

}  // namespace

void ChameleonPet::Start() {
  Pet::Start();
  SetChameleonColors(targetPrimaryColor, targetSecondaryColor);
}

void ChameleonPet::OnEnable() {
  Pet::OnEnable();
  // Pet::Awake has looked for the mouth by now; a pet without one gets no handlers and keeps its
  // colours.
  if (MyMouth) {
    Subscribed.To(MyMouth->OnEat, this, &ChameleonPet::HandleMouthEat);
    Subscribed.To(MyMouth->OnDrink, this, &ChameleonPet::HandleMouthDrink);
  }
}

void ChameleonPet::SetChameleonColors(Color color1, Color color2) {
  currentPrimaryColor = color1;
  currentSecondaryColor = color2;
  const int property = SvgMeshInterface::GetColorKey();
  for (const Ref<SvgMeshInterface>& mesh : TrySetupBodySVGS()) {
    if (!mesh) continue;
    mesh->SetAlternateColor(color1, SvgMeshInterface::UserType::Skin, true, property);
    mesh->SetAlternateColor(color2, SvgMeshInterface::UserType::Hair, true, property);
  }
}

void ChameleonPet::HandleMouthEat(const Ref<ComponentContainer>& eaten) {
  if (Contains(ToLower(eaten->Name()), "rainbow")) {
    // A fade left running would go on painting its own colours over the ones that Update turns.
    shiftColorCoroutine.Stop();
    isRainbow = true;
    return;
  }
  for (const Ref<KivoComponent>& part : eaten->Components()) {
    if (const auto* trashable = dynamic_cast<const TrashableComponent*>(part.Get())) {
      // The first part that is trashable decides. Food without such a part changes nothing, and a
      // rainbow pet stays one.
      return StartShift(trashable->FoodPrimary, trashable->FoodSecondary);
    }
  }
}

void ChameleonPet::HandleMouthDrink(const Liquid& liquid) {
  Hsv h = liquid.LiquidColor.ToHsv();
  // The hue is a circle, so it wraps: 0.9 + 0.2 gives 0.1. Brightness and saturation have ends, so
  // they stop at 1 instead.
  h.h = Repeat(h.h + kDrinkHueShift, 1);
  h.v = Clamp01(Min(1.0f, h.v + kDrinkBrighten));
  h.s = Clamp01(Min(1.0f, h.s + kDrinkBrighten));
  StartShift(liquid.LiquidColor, ColorHSV(h).ToColor());
}

void ChameleonPet::StartShift(Color primary, Color secondary) {
  shiftColorCoroutine.Stop();
  shiftColorCoroutine = StartRoutine(ShiftColor(primary, secondary));
}

Routine ChameleonPet::ShiftColor(Color newPrimaryColor, Color newSecondaryColor) {
  // The targets are what is saved, so a pet saved in the middle comes back in its new colours.
  targetPrimaryColor = newPrimaryColor;
  targetSecondaryColor = newSecondaryColor;
  isRainbow = false;
  // Read before the delay. With isRainbow already off, Update leaves the colours alone during the
  // wait, so the fade starts from what is on show.
  const ColorHSV srcHSV1(currentPrimaryColor);
  const ColorHSV dstHSV1(newPrimaryColor);
  const Color srcColor2 = currentSecondaryColor;
  const ColorHSV dstHSV2(newSecondaryColor);
  // Time grows with the square of the distance: 0.5 gives 0.25 * 15 + 0.25 = 4 seconds. The added
  // quarter second also keeps the division by duration1 below away from zero.
  const float duration1 = Squared(ColorHSV::HeuristicDistance(srcHSV1, dstHSV1)) * kBodyPhaseSeconds + kShortestPhase;
  co_await Seconds(kShiftDelay);

  // The pattern fades into the body while the body changes colour...
  for (float t = 0; t < duration1; t += Time::Delta()) {
    const float p = t / duration1;
    const Color primary = ColorHSV::Lerp(srcHSV1, dstHSV1, BezierBlend(p)).ToColor();
    // Half way through, the body has covered half its path, while the pattern is already three
    // quarters of the way to the body's colour.
    SetChameleonColors(primary, Lerp(srcColor2, primary, QuadEaseOut(p)));
    co_await NextFrame();
  }
  // ...and then emerges again in its own.
  const float duration2 =
      Squared(ColorHSV::HeuristicDistance(dstHSV1, dstHSV2)) * kPatternPhaseSeconds + kShortestPhase;
  for (float t = 0; t < duration2; t += Time::Delta()) {
    SetChameleonColors(dstHSV1.ToColor(), ColorHSV::Lerp(dstHSV1, dstHSV2, BezierBlend(t / duration2)).ToColor());
    co_await NextFrame();
  }
  // Both loops end before their progress reaches 1, so the exact colours are set once more here.
  SetChameleonColors(dstHSV1.ToColor(), dstHSV2.ToColor());
}

ColorHSV ChameleonPet::UpdateRainbowColor(ColorHSV hsv) {
  // A frame of 0.1 seconds turns the hue by 0.015 and brings saturation and value at most 0.01
  // nearer to 0.9, so a pale pet grows vivid over several seconds.
  hsv.Hue = Repeat(hsv.Hue + kRainbowHueSpeed * Time::Delta(), 1);
  hsv.Sat = MoveTowards(hsv.Sat, kRainbowTarget, kRainbowDrift * Time::Delta());
  hsv.Val = MoveTowards(hsv.Val, kRainbowTarget, kRainbowDrift * Time::Delta());
  return hsv;
}

void ChameleonPet::Update() {
  if (!isRainbow) return;
  SetChameleonColors(UpdateRainbowColor(ColorHSV(currentPrimaryColor)).ToColor(),
                     UpdateRainbowColor(ColorHSV(currentSecondaryColor)).ToColor());
}

KEPT_OBJECT_RECORD_FIELDS(
    ChameleonPet::SerializableChameleonPet, SerializablePet, ChameleonPet,
    records::Kept(&_::primaryColor, &ChameleonPet::targetPrimaryColor),
    records::Kept(&_::secondaryColor, &ChameleonPet::targetSecondaryColor),
    records::Kept(&_::isRainbow, &ChameleonPet::isRainbow),
    // A pet that has started already shows what it loaded at once, not only after the next change.
    records::OnLoad([](ChameleonPet& pet) {
      // Stopped first, or a fade from before the load would paint over the loaded colours.
      pet.shiftColorCoroutine.Stop();
      pet.SetChameleonColors(pet.targetPrimaryColor, pet.targetSecondaryColor);
    }));

}  // namespace kivo
