/*
 * Measures the baked sounds and reports those whose loudness does not fit beside the others.
 * CheckLevels copies the map that the sounds step filled into rows, ReadFlac decodes each row's
 * output file, and MeasureSound gives the row its levels. JudgeSoundLevels then compares the rows
 * with one another and returns the faults as text, which CheckLevels reports. The judging itself
 * opens no file and works from the rows alone.
 */
#include "bake/steps/sound_levels.h"

#include <fmt/format.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "bake/bake.h"
#include "bake/sound/signal.h"

namespace kivo::bake {
namespace {

std::vector<Signal> ReadFlac(const std::filesystem::path& file) {
  SF_INFO info{};
  const std::unique_ptr<SNDFILE, decltype(&sf_close)> in(sf_open(file.c_str(), SFM_READ, &info), &sf_close);
  // After a failed open there is no handle to ask, and with null sf_strerror describes the last
  // failure to open.
  if (!in) throw std::runtime_error(fmt::format("{}: {}", file.string(), sf_strerror(nullptr)));
  std::vector<float> interleaved(static_cast<std::size_t>(info.frames * info.channels));
  sf_readf_float(in.get(), interleaved.data(), info.frames);
  std::vector<Signal> channels(static_cast<std::size_t>(info.channels));
  // Samples lie frame by frame: in stereo, 0, 2 and 4 go to the first channel, 1, 3 and 5 to the
  // second.
  for (std::size_t i = 0; i < interleaved.size(); ++i) channels[i % channels.size()].push_back(interleaved[i]);
  return channels;
}

std::string_view KindName(Recipe::Kind kind) {
  switch (kind) {
    case Recipe::Kind::Effect: return "effect";
    case Recipe::Kind::Loop: return "loop";
    case Recipe::Kind::Ambience: return "ambience";
    case Recipe::Kind::Music: return "music";
  }
  return "?";
}

/// Loudness as heard: a sound that the game plays softly is judged at that volume.
float Heard(const SoundLevelRow& row) { return row.levels.loudest_short + Decibels(row.sound.plays); }

/// A measured column of the table of levels: its heading, and what it shows of a row, in LUFS or dB, or as a share
/// in per cent.
struct LevelColumn {
  const char* heading;
  float (*of)(const SoundLevelRow& row);
  // A share is a fraction: 0.25 is shown as 25.0%.
  bool is_share = false;
};

constexpr LevelColumn kLevelColumns[] = {
    {"100ms", [](const SoundLevelRow& row) { return row.levels.loudest_short; }},
    {"400ms", [](const SoundLevelRow& row) { return row.levels.loudest_long; }},
    {"heard", Heard},
    {"peak", [](const SoundLevelRow& row) { return row.levels.true_peak; }},
    {">8kHz", [](const SoundLevelRow& row) { return row.levels.treble_share; }, true}};

/// Measures every sound that the sound step baked, and fails the bake on any outside its range.
void CheckLevels(Bake& bake) {
  std::vector<SoundLevelRow> rows;
  for (const auto& [output, sound] : bake.Shared<BakedSounds>()) rows.push_back({output, sound, {}});
  // The rows have their final count by now and each call writes only its own, so the calls need no
  // order among themselves.
  bake.ForEach(rows.size(), [&](std::size_t i) {
    rows[i].levels = MeasureSound(ReadFlac(bake.Out() / rows[i].output), kSoundRate);
  });
  std::string table;
  // When no table is asked for, the string stays empty and the print below writes nothing.
  for (const std::string& fault : JudgeSoundLevels(rows, bake.PrintsSoundLevels() ? &table : nullptr)) {
    bake.Report(std::runtime_error(fault));
  }
  fmt::print("{}", table);
}

}  // namespace

// Goes over the rows twice, because the median of all effects must be known before a row can be
// judged.
std::vector<std::string> JudgeSoundLevels(const std::vector<SoundLevelRow>& rows, std::string* table) {
  std::vector<std::string> faults;
  std::vector<float> effects;
  for (const SoundLevelRow& row : rows) {
    if (row.sound.kind == Recipe::Kind::Effect) effects.push_back(Heard(row));
  }
  std::ranges::sort(effects);
  // With an even count this takes the upper of the middle two: of -20, -18, -16 and -14 it is -16.
  // Without effects it is 0, so the other kinds are then held to -6.
  const float median = effects.empty() ? 0.0f : effects[effects.size() / 2];
  for (const SoundLevelRow& row : rows) {
    const SoundLevels& level = row.levels;
    const std::string name = row.output.substr(0, row.output.rfind('.'));
    // Effects are bound on both sides, limits included: around a median of -20, -23 and -17 pass
    // and -16.9 does not.
    if (row.sound.kind == Recipe::Kind::Effect && std::abs(Heard(row) - median) > kEffectSpreadDecibels) {
      faults.push_back(
          fmt::format("{}: {} is heard at {:.1f} LUFS at its loudest 100 ms, the effects' median {:.1f}: "
                      "keep it within {} dB (change its level= or its layers)",
                      row.sound.where, name, Heard(row), median, kEffectSpreadDecibels));
    }
    // The other kinds have only an upper limit: under a median of -20, -26 passes and -25.9 does
    // not.
    if (row.sound.kind != Recipe::Kind::Effect && Heard(row) > median - kBedsUnderEffectsDecibels) {
      faults.push_back(
          fmt::format("{}: {} is heard at {:.1f} LUFS at its loudest 100 ms: {} must stay {} dB under the "
                      "effects' median {:.1f} (lower its level=)",
                      row.sound.where, name, Heard(row), KindName(row.sound.kind), kBedsUnderEffectsDecibels, median));
    }
    // The peak is judged as it stands in the file, whatever the kind and without the volume the
    // game plays it at.
    if (level.true_peak > kTruePeakCeilingDecibels) {
      faults.push_back(fmt::format("{}: {} peaks at {:.1f} dBTP, over {} dB", row.sound.where, name, level.true_peak,
                                   kTruePeakCeilingDecibels));
    }
  }
  if (table) {
    *table += fmt::format("{:<44} {:<8}", "sound", "kind");
    // A share's heading is one narrower, since its values take six places and the per cent sign.
    for (const LevelColumn& column : kLevelColumns)
      *table += fmt::format(" {:>{}}", column.heading, column.is_share ? 7 : 8);
    *table += '\n';
    for (const SoundLevelRow& row : rows) {
      *table += fmt::format("{:<44} {:<8}", row.output.substr(0, row.output.rfind('.')), KindName(row.sound.kind));
      for (const LevelColumn& column : kLevelColumns) {
        const float value = column.of(row);
        *table += column.is_share ? fmt::format(" {:>6.1f}%", 100.0f * value) : fmt::format(" {:>8.1f}", value);
      }
      *table += '\n';
    }
    *table += fmt::format("effects' median {:.1f} LUFS\n", median);
  }
  return faults;
}

// Must run after the sounds step, registered with 300, whose map and files it reads.
REGISTER_BAKE_STEP("sound levels", 310, CheckLevels);

}  // namespace kivo::bake
