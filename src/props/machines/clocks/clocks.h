#pragma once

#include "core/audio/audio_parameters.h"
#include "core/objects/component_container.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class AudioSource;
class MeshAnimator;

/// The local time of day, in seconds since midnight, with its fractions.
struct TimeOfDay {
  double seconds = 0;

  static TimeOfDay Now();
  int Hours() const { return static_cast<int>(seconds / 3600) % 24; }
  int Minutes() const { return static_cast<int>(seconds / 60) % 60; }
  int WholeSeconds() const { return static_cast<int>(seconds) % 60; }
  double TotalHours() const { return seconds / 3600; }
  double TotalMinutes() const { return seconds / 60; }
};

/// A clock with hands that shows the time of day and ticks; a spooky one lets its hands run away at night.
class ClockBehaviour : public Behaviour {
 public:
  static constexpr float HOURS_TO_DEGREES = 30;
  static constexpr float MINUTES_TO_DEGREES = 6;
  static constexpr float SECONDS_TO_DEGREES = 6;
  /// How far the spooky hands turn each frame at full speed, in degrees.
  static constexpr float kSpookyMinuteStep = 1;
  static constexpr float kSpookyHourStep = 1.0f / 12;

  Ref<GameObject> Hours;
  Ref<GameObject> Minutes;
  Ref<GameObject> Seconds;
  bool spookyClock = false;
  float durationMinute = 0.5f;
  float durationHour = 0.5f;

 protected:
  void Start() override;
  void Update() override;

 private:
  Ref<AudioSource> myAudio;
  float curSecond = -1;
  float progressMinute = 0;
  float progressHour = 0;
};

/// A clock of digits on a display, each place a digit that shows its number as a frame; a spooky one counts back at
/// night, four times as fast.
class DigitalClockBehaviour : public Behaviour {
 public:
  static constexpr float kSpookySpeed = 4;
  static constexpr double kDay = 24 * 3600;

  Ref<MeshAnimator> hoursLeftDigit, hoursRightDigit, minutesLeftDigit, minutesRightDigit, secondsLeftDigit,
      secondsRightDigit;
  bool twelveHoursClock = false;
  bool showSeconds = false;
  bool spookyClock = false;

  /// What the display would show for this time.
  void UpdateTime(TimeOfDay time);
  double SpookyTime() const { return spookyTime; }

 protected:
  void Start() override;
  void Update() override;

 private:
  double spookyTime = 0;
  bool wasDayLastFrame = true;
};

/// Rings a clock's chime once at the start of every hour.
class ClockSounds : public ComponentContainer {
 public:
  /// The first six seconds of an hour.
  static constexpr double kChimeMinutes = 0.1;

  AudioParameters hourDongSfx;

 protected:
  void Start() override;
  void Update() override;

 private:
  bool hasDonged = false;
  Ref<AudioSource> myAudio;
};

}  // namespace kivo
