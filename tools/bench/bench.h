#pragma once

#include <chrono>
#include <string>

#include "engine/base/list.h"

namespace kivo::playtest {
class Driver;
}

namespace kivo::bench {

/// A quick run that only shows that every measurement works; its figures mean little.
inline bool quick = false;
/// The ten fullest places: the frame rows drag a character in each, and the first entries go from one to the next.
inline const List<std::string> kFullestPlaces = {"Home",
                                                 "Clinic",
                                                 "Farm",
                                                 "Harbour",
                                                 "SkiResort",
                                                 "ArtWorkshop",
                                                 "WorldStorage",
                                                 "AtticSecretScene",
                                                 "ZoziMallGroundLevel",
                                                 "ZoziMallFashionLevel"};

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

/// The game, launched without a window on the first call.
playtest::Driver& Game();
/// Changes scene as a door would and waits until things rest.
void GoTo(const std::string& title);

/// F: clearing the screen's picture, one quad over all of it and waiting for the driver, in seconds. The median of
/// all samples taken so far.
double EmptyFrame();
const List<double>& EmptyFrameTimes();
/// Times a few more empty frames.
void SampleEmptyFrame();
/// One step with its picture, waiting for the driver.
double DrawnFrame();
/// So many steps with their pictures.
void ShowFrames(int count);
double Percentile(List<double> values, double share);
double Median(List<double> values);

/// Resident memory of this process.
double ResidentMegabytes();

void RegisterPlayRows();
void RegisterProcessRows();
/// Ends the display that was started for the children's windows, if one was.
void StopDesktop();
/// What a child process of kivo-bench does and reports on standard output; false for an unknown one.
bool RunChild(const std::string& role, const List<std::string>& arguments);

}  // namespace kivo::bench
