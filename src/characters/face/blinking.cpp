#include "characters/face/blinking.h"

#include "characters/face/face_animator.h"
#include "engine/data/register.h"
#include "engine/math/random.h"

namespace kivo {

REGISTER_SUBCOMPONENT(Blinking, KivoComponent, Active, Animator, MaxBlinkInterval, MinBlinkInterval, BlinkLength);
REGISTER_STATE(Blinking, time);

void Blinking::OnOwnerStart() {
  chance = RandomGenerator(Random::SeedFor("blinking " + (MyTransform ? MyTransform->Name() : std::string())));
  ScheduleNext();
}

void Blinking::ScheduleNext() { time = Time::Now() + chance.Range(MinBlinkInterval, MaxBlinkInterval); }

void Blinking::OnOwnerUpdate() {
  if (Enabled && Active && Animator && Time::Now() > time) Blink();
}

void Blinking::Blink() {
  if (!Animator) return;
  Animator->SetExpressionTemporarily(FaceExpressionEnum::Blink, BlinkLength);
  // Also when the face refused, as a sick one does: it tries again at the next blink.
  ScheduleNext();
}

}  // namespace kivo
