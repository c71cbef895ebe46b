#include "props/machines/clocks/clocks.h"

#include <cmath>
#include <ctime>

#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "engine/audio/audio_source.h"
#include "engine/data/register.h"
#include "engine/math/math.h"
#include "engine/scene/time.h"
#include "render/animation/mesh_animator.h"
#include "render/daynight/sun.h"

namespace kivo {

REGISTER_COMPONENT(ClockBehaviour, Behaviour, Hours, Minutes, Seconds, spookyClock, durationMinute, durationHour);
REGISTER_STATE(ClockBehaviour, curSecond, progressMinute, progressHour);
REGISTER_COMPONENT(DigitalClockBehaviour, Behaviour, hoursLeftDigit, hoursRightDigit, minutesLeftDigit,
                   minutesRightDigit, secondsLeftDigit, secondsRightDigit, twelveHoursClock, showSeconds, spookyClock);
REGISTER_STATE(DigitalClockBehaviour, spookyTime, wasDayLastFrame);
REGISTER_COMPONENT(ClockSounds, ComponentContainer, hourDongSfx);
REGISTER_STATE(ClockSounds, hasDonged);
// Its own first frame only: its depth sorter does not start.
PHASE_ORDER(ClockSounds, Start, Start);

TimeOfDay TimeOfDay::Now() {
  const auto now = Time::Calendar();
  const std::time_t whole = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&whole, &local);
  const double fraction = std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(whole)).count();
  return {local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction};
}

namespace {

void SetAngle(const Ref<GameObject>& hand, float degrees) {
  if (hand) hand->SetLocalEulerAngles(hand->LocalEulerAngles().WithZ(degrees));
}

float Angle(const Ref<GameObject>& hand) { return hand ? hand->LocalEulerAngles().z : 0; }

}  // namespace

// The clock with hands

void ClockBehaviour::Start() { myAudio = GetComponentInChildren<AudioSource>(); }

void ClockBehaviour::Update() {
  const TimeOfDay now = TimeOfDay::Now();
  const Ref<Sun> sun = Sun::GetInstance();
  if (spookyClock && !Sun::IsDay()) {
    // The spin gathers speed once and keeps it: later nights spin at full speed at once.
    progressMinute = Clamp01(progressMinute + Time::Delta() / durationMinute);
    progressHour = Clamp01(progressHour + Time::Delta() / durationHour);
    SetAngle(Minutes, LerpAngle(Angle(Minutes), Angle(Minutes) + kSpookyMinuteStep, progressMinute));
    SetAngle(Hours, LerpAngle(Angle(Hours), Angle(Hours) + kSpookyHourStep, progressHour));
    return;
  }
  if (sun && sun->GetRotationProgress() < 1) {
    // While the sky turns, the hands glide back to the real time.
    const float progress = sun->GetRotationProgress();
    SetAngle(Minutes,
             LerpAngle(Angle(Minutes), static_cast<float>(now.TotalMinutes() * -MINUTES_TO_DEGREES), progress));
    SetAngle(Hours, LerpAngle(Angle(Hours), static_cast<float>(now.TotalHours() * -HOURS_TO_DEGREES), progress));
    return;
  }
  // The hands move with the tick: in between, the minute hand would turn by less than a thousandth of a pixel, and the
  // picture would be drawn again for it in every frame.
  const TimeOfDay ticked{std::floor(now.seconds)};
  SetAngle(Hours, static_cast<float>(ticked.TotalHours() * -HOURS_TO_DEGREES));
  SetAngle(Minutes, static_cast<float>(ticked.TotalMinutes() * -MINUTES_TO_DEGREES));
  const int second = now.WholeSeconds();
  SetAngle(Seconds, second * -SECONDS_TO_DEGREES);
  if (static_cast<float>(second) != curSecond) {
    curSecond = static_cast<float>(second);
    if (myAudio) myAudio->Play();
  }
}

// The digital clock

void DigitalClockBehaviour::Start() {
  if (!secondsLeftDigit || !secondsRightDigit) showSeconds = false;
  wasDayLastFrame = true;
}

void DigitalClockBehaviour::Update() {
  TimeOfDay t = TimeOfDay::Now();
  if (spookyClock && !Sun::IsDay()) {
    if (wasDayLastFrame) {
      spookyTime = t.seconds;
      wasDayLastFrame = false;
    }
    // Counting back past midnight goes on from the evening before, never into a negative time.
    double back = spookyTime - Time::Delta() * kSpookySpeed;
    back = std::fmod(back, kDay);
    if (back < 0) back += kDay;
    spookyTime = back;
    t.seconds = spookyTime;
  } else if (!wasDayLastFrame) {
    wasDayLastFrame = true;
  }
  UpdateTime(t);
}

void DigitalClockBehaviour::UpdateTime(TimeOfDay time) {
  int h = time.Hours();
  if (twelveHoursClock && h > 12) h -= 12;
  const auto show = [](const Ref<MeshAnimator>& left, const Ref<MeshAnimator>& right, int value) {
    if (right) right->Jump(value % 10);
    if (left) left->Jump((value / 10) % 10);
  };
  show(hoursLeftDigit, hoursRightDigit, h);
  show(minutesLeftDigit, minutesRightDigit, time.Minutes());
  if (showSeconds) show(secondsLeftDigit, secondsRightDigit, time.WholeSeconds());
}

// The chime

void ClockSounds::Start() { myAudio = GetComponentInChildren<AudioSource>(); }

void ClockSounds::Update() {
  const double minute = std::fmod(TimeOfDay::Now().TotalMinutes(), 60.0);
  if (!hasDonged && minute < kChimeMinutes) {
    AudioManager::Play(AudioParams::Create(GetObject(), hourDongSfx), true);
    hasDonged = true;
  }
  if (minute > kChimeMinutes) hasDonged = false;
}

}  // namespace kivo
