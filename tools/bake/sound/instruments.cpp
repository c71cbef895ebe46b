/*
 * Holds a fixed table of instruments and finds them by name. An instrument is described by numbers
 * alone: a source, a list of partials, a pitch, and settings such as ring, attack and release.
 * Partials are either written out, for sounds whose overtones are uneven, or computed by Harmonics
 * for those with whole multiples. The table is built at the first lookup and kept, and callers get
 * a pointer into it.
 */
#include "bake/sound/instruments.h"

#include <algorithm>
#include <cmath>

namespace kivo::bake {
namespace {

using enum Instrument::Source;

/// Whole multiples that get weaker by `dullness` and, when plucked, die sooner the higher they are.
std::vector<Partial> Harmonics(int highest, float dullness, int stride = 1) {
  // Starts at 1 and goes up to `highest` inclusive. A stride of 2 keeps the odd multiples: a
  // highest of 7 gives 1, 3, 5 and 7.
  std::vector<Partial> partials;
  for (int number = 1; number <= highest; number += stride) {
    const auto n = static_cast<float>(number);
    // The first partial has full strength and full ring, as 1 to any power is 1. With a dullness
    // of 1.5, the fourth has a strength of 0.125 and about 0.38 of the ring. A larger dullness
    // weakens the high partials faster but leaves their ring as it is.
    partials.push_back({n, std::pow(n, -dullness), std::pow(n, -0.7f)});
  }
  return partials;
}

// clang-format off
std::vector<Instrument> MakeInstruments() {
  // The named fields must keep the order in which Instrument declares them, or the table does not
  // compile; a field left out takes its default. A written partial gives its multiple, strength
  // and share of the ring: the marimba's second lies at 4 times the note, with 0.22 of the
  // strength and a quarter of the ring. The held sounds set no ring, and where their partials are
  // written out they leave out the third number. Pairs such as 1 and 1.004 beat against each
  // other: at 500 Hz the second lies at 502, which gives two beats a second.
  return {
    // Struck and plucked.
    {.name = "marimba", .partials = {{1, 1, 1}, {4, .22f, .25f}, {9.9f, .04f, .08f}}, .ring = .5f, .breath = .08f},
    {.name = "xylophone", .partials = {{1, 1, 1}, {3, .3f, .4f}, {6.2f, .1f, .15f}}, .ring = .32f, .breath = .15f},
    {.name = "kalimba", .partials = {{1, 1, 1}, {2, .06f, .5f}, {5.9f, .16f, .1f}}, .ring = .8f, .breath = .05f},
    {.name = "musicbox", .partials = {{1, 1, 1}, {2, .12f, .6f}, {6.27f, .1f, .2f}}, .pitch = 1047, .ring = 1.1f},
    {.name = "glock", .partials = {{1, 1, 1}, {2.76f, .16f, .35f}, {5.4f, .05f, .15f}}, .pitch = 1568, .ring = .9f},
    {.name = "vibes", .partials = {{1, 1, 1}, {1.003f, .3f, 1}, {4, .14f, .3f}}, .ring = 1.8f, .attack = .004f},
    {.name = "bell", .partials = {{1, 1, 1}, {1.004f, .4f, 1}, {2, .45f, .7f}, {2.4f, .22f, .5f}, {3, .16f, .35f}, {4.2f, .08f, .2f}}, .ring = 1.6f},
    {.name = "steelpan", .partials = {{1, 1, 1}, {2, .65f, .7f}, {3.01f, .25f, .5f}, {4.02f, .1f, .3f}}, .ring = .8f, .attack = .007f},
    {.name = "piano", .partials = Harmonics(8, 1.5f), .ring = 1.5f, .attack = .003f, .breath = .03f},
    {.name = "epiano", .partials = {{1, 1, 1}, {2, .3f, .5f}, {3, .08f, .3f}, {7, .04f, .08f}}, .ring = 1.5f, .attack = .005f},
    {.name = "harp", .partials = Harmonics(5, 2.1f), .ring = 1.3f, .attack = .004f},
    {.name = "guitar", .partials = Harmonics(9, 1.3f), .pitch = 262, .ring = .9f, .attack = .003f, .breath = .04f},
    {.name = "banjo", .partials = Harmonics(10, .85f), .ring = .45f, .bend = 1.015f, .breath = .1f},
    {.name = "pizz", .partials = Harmonics(6, 1.4f), .ring = .3f, .attack = .005f},
    {.name = "bass", .partials = Harmonics(6, 1.3f), .pitch = 131, .ring = .9f, .attack = .007f},
    // Things.
    {.name = "woodblock", .partials = {{1, 1, 1}, {2.57f, .3f, .5f}, {4.1f, .1f, .3f}}, .pitch = 784, .ring = .1f, .attack = .001f, .breath = .25f},
    {.name = "wood", .partials = {{1, 1, 1}, {1.58f, .6f, .8f}, {2.31f, .45f, .6f}, {3.7f, .25f, .4f}}, .pitch = 262, .ring = .11f, .attack = .001f, .breath = .4f},
    {.name = "glass", .partials = {{1, 1, 1}, {1.006f, .3f, 1}, {2.32f, .25f, .5f}, {4.25f, .06f, .3f}}, .pitch = 1568, .ring = .35f, .attack = .001f, .breath = .1f},
    {.name = "metal", .partials = {{1, 1, 1}, {1.47f, .6f, .8f}, {2.09f, .5f, .7f}, {2.56f, .3f, .5f}, {3.9f, .15f, .3f}}, .ring = .35f, .attack = .001f, .breath = .2f},
    {.name = "click", .partials = {{1, 1, 1}, {1.9f, .5f, .7f}}, .pitch = 1400, .ring = .03f, .attack = .0005f, .breath = .6f},
    {.name = "thud", .partials = {{1, 1, 1}, {2.1f, .35f, .5f}}, .pitch = 131, .ring = .18f, .attack = .003f, .bend = 1.7f, .breath = .25f},
    {.name = "pop", .ring = .12f, .bend = .45f, .bend_seconds = .012f},
    {.name = "drop", .pitch = 900, .ring = .13f, .attack = .003f, .bend = .5f, .bend_seconds = .035f},
    {.name = "boing", .partials = Harmonics(3, 1.8f), .pitch = 262, .ring = .55f, .bend = .6f, .bend_seconds = .07f},
    // Drums.
    {.name = "kick", .partials = {{1, 1, 1}, {2, .2f, .4f}}, .pitch = 65, .ring = .25f, .bend = 2.6f, .breath = .06f},
    {.name = "tom", .partials = {{1, 1, 1}, {1.59f, .3f, .5f}, {2.14f, .15f, .3f}}, .pitch = 196, .ring = .3f, .bend = 1.25f, .breath = .2f},
    {.name = "snare", .source = Noise, .pitch = 1700, .ring = .18f, .q = .6f},
    {.name = "hat", .source = Noise, .pitch = 6500, .ring = .07f, .q = 1.5f},
    {.name = "shaker", .source = Noise, .pitch = 5000, .ring = .12f, .attack = .018f, .q = 1.6f},
    // Held.
    {.name = "sine", .attack = .008f, .release = .025f},
    {.name = "beep", .partials = Harmonics(5, 1.9f, 2), .attack = .005f, .release = .02f},
    {.name = "buzz", .partials = Harmonics(14, 1.1f), .pitch = 110, .attack = .015f},
    {.name = "hum", .partials = Harmonics(5, 1.3f), .pitch = 110, .attack = .03f, .release = .06f},
    {.name = "flute", .partials = Harmonics(4, 2.4f), .attack = .035f, .release = .08f, .breath = .07f, .q = 4, .vibrato = .12f},
    {.name = "whistle", .pitch = 1568, .attack = .015f, .breath = .04f, .q = 8, .vibrato = .15f},
    {.name = "clarinet", .partials = Harmonics(7, 1.35f, 2), .attack = .025f, .release = .06f, .breath = .02f, .q = 3},
    {.name = "brass", .partials = Harmonics(8, 1.1f), .attack = .03f, .release = .06f, .bend = .96f, .vibrato = .08f},
    {.name = "violin", .partials = Harmonics(9, 1.3f), .attack = .07f, .release = .12f, .breath = .02f, .vibrato = .18f},
    {.name = "accordion", .partials = {{1, 1}, {1.006f, .6f}, {2, .5f}, {2.012f, .3f}, {3, .35f}, {4, .15f}, {5, .12f}}, .attack = .03f, .release = .06f},
    {.name = "organ", .partials = {{1, 1}, {2, .55f}, {3, .25f}, {4, .18f}, {6, .05f}}, .attack = .012f, .release = .06f, .vibrato = .06f},
    {.name = "pad", .partials = {{1, 1}, {1.004f, .5f}, {2, .22f}, {1.994f, .15f}, {3, .07f}}, .attack = .35f, .release = .6f},
    {.name = "throat", .source = Throat, .pitch = 300, .attack = .025f, .release = .05f, .breath = .05f},
    // Noise; the note is the middle of its band.
    {.name = "noise", .source = Noise, .pitch = 1000, .attack = .02f, .release = .06f},
    {.name = "puff", .source = Noise, .pitch = 900, .ring = .25f, .attack = .006f},
    {.name = "whoosh", .source = Noise, .pitch = 900, .release = 0, .swells = true, .q = 1.6f},
    {.name = "crackle", .source = Noise, .pitch = 2500, .ring = .02f, .attack = .0005f, .q = 2},
  };
}
// clang-format on

}  // namespace

// Returns null for an unknown name, so callers must check. Names must match exactly, including
// case.
const Instrument* FindInstrument(std::string_view name) {
  // Built once, at the first call, and not changed afterwards. The returned pointers rely on that:
  // adding to the vector later could move its elements and leave earlier pointers dangling.
  static const std::vector<Instrument> instruments = MakeInstruments();
  // The search goes from the front, so if two entries shared a name, the later one could not be
  // reached.
  const auto found = std::ranges::find(instruments, name, &Instrument::name);
  return found == instruments.end() ? nullptr : &*found;
}

}  // namespace kivo::bake
