#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class MeshAnimationAsset;

/// Lists the haircuts by style, for whatever picks one at random.
class HairManager : public Behaviour {
 public:
  enum class Style { Short, Long, Crazy, Beard };

  struct Haircut {
    bool CanDye = true;
    Ref<MeshAnimationAsset> hairAsset;
    Ref<MeshAnimationAsset> hairBackAsset;
    bool HidesEars = false;
  };

  List<Haircut> ShortHaircuts;
  int cityShortHaircutsClamp = -1;
  List<Haircut> LongHaircuts;
  int cityLongHaircutsClamp = -1;
  List<Haircut> CrazyHaircuts;
  int cityCrazyHaircutsClamp = -1;
  List<Haircut> Beards;

  /// None in a scene without one.
  static Ref<HairManager> Instance();
  static Style GetHairStyle(std::string_view categoryName);
};

}  // namespace kivo
