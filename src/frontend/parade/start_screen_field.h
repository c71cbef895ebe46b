#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class CropGrower;
class ParticleSystem;

/// The beds along the start screen's field, which nobody tends by hand there: a bed that the tractor has emptied is
/// sown again after a while, and a sown bed is watered a stage at a time until it is ripe for the tractor's next round.
class StartScreenField : public Behaviour {
 public:
  static constexpr float kSeedDropHeight = 2.5f;

  List<Ref<CropGrower>> Growers;
  /// The seeds that fall into the empty beds, in turn.
  List<std::string> SeedPaths;
  /// A shower over each bed, played as it is watered; none where a bed has no shower.
  List<Ref<ParticleSystem>> Showers;
  float SowAfter = 3;
  float WaterEvery = 2.5f;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Sow(const Ref<CropGrower>& grower);
  void Water(int index);

  List<float> waited;
  int nextSeed = 0;
};

}  // namespace kivo
