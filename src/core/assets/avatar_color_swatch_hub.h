#pragma once

#include "core/assets/hub.h"

namespace kivo {

class AvatarColorSwatch;

/// Every colour that the character creator offers.
class AvatarColorSwatchHub : public TypedHub<AvatarColorSwatch> {
 public:
  static constexpr const char* RESOURCE_PATH = "Data/Character/AvatarColorSwatchHub";

  static Ref<AvatarColorSwatchHub> GetSharedInstance();
  Ref<AvatarColorSwatch> FindByID(int id) const;

 private:
  static inline Ref<AvatarColorSwatchHub> instance;
};

}  // namespace kivo
