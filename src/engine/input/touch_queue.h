#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/list.h"
#include "engine/input/touch.h"

namespace kivo {

/// Turns finger events, which come at any rate, into one report for each finger and frame.
class TouchQueue {
 public:
  void Down(int64_t source, Vector2 position);
  void Move(int64_t source, Vector2 position);
  void Up(int64_t source);
  void Cancel(int64_t source);
  void CancelAll();

  /// Makes the next frame's reports.
  void Advance(float delta_time);

  std::function<bool(const Touch&)> Claims;
  /// Asked first: what the host shows over the game takes a finger from the game altogether.
  std::function<bool(const Touch&)> OverlayClaims;
  List<Touch> Unclaimed;
  List<Touch> Claimed;
  List<Touch> OverlayClaimed;

 private:
  struct Finger {
    int64_t source = 0;
    Touch report;
    Vector2 latest;
    bool begun = false;
    bool claimed = false;
    bool overlay = false;
    bool lifted = false;
    bool cancelled = false;
  };

  Finger* FindDown(int64_t source);
  bool MustWait(const Finger& finger) const;
  int FreeId() const;

  List<Finger> fingers_;
};

}  // namespace kivo
