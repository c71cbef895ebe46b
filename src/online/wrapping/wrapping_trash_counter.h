#pragma once

#include "core/objects/kivo_component.h"

namespace kivo {

class Character;

/// Counts the scraps of wrapping paper, so that unwrapping never buries a room in them.
class WrappingTrashCounter : public KivoComponent {
 public:
  static constexpr int maxSpawnCount = 5;
  static inline int SpawnedCount = 0;

  /// Half of the time, while there is room for another scrap.
  static bool IsSpawnAllowed();
  static bool IsSpawnAllowed(Ref<Character> character);

  void OnOwnerEnable() override;
  void OnOwnerDisable() override;
};

}  // namespace kivo
