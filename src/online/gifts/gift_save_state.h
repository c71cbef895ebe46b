#pragma once

#include <string>

#include "engine/base/list.h"
#include "engine/base/ordered_map.h"
#include "online/gifts/gift_date.h"
#include "scenes/records/record_fwd.h"

namespace kivo {

/// What the game remembers of one of the player's gifts.
struct GiftSaveState {
  enum class GiftState : int32_t { Unopened = 1, Opened = 2 };

  std::string GiftID;
  GiftState State = GiftState::Unopened;
  GiftDate Date;
  /// Its object is not in the world and is to be placed again.
  bool IsReset = true;
  List<int32_t> ActiveSubContentIndices;
  /// The gift's slot on its shelf; set by the shelves, not saved.
  int32_t ResetPositionIndex = 0;

  DECLARE_BINARY_RECORD();
};

/// The player's gifts, in the order they were first stored; none is ever removed.
struct GiftsSaveData {
  OrderedMap<std::string, GiftSaveState> Gifts;

  DECLARE_BINARY_RECORD();
};

}  // namespace kivo
