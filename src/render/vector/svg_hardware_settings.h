#pragma once

#include <cstdint>

#include "engine/scene/asset.h"

namespace kivo {

enum class SVGToleranceLevel { Default, HighDetail };

/// How finely art is cut into triangles, and how far apart its shapes lie in depth.
class SVGHardwareSettings : public Asset {
 public:
  struct Setting {
    float defaultTolerance = 0.005f;
    float highDetailTolerance = 0.002f;
    int64_t hardware_index = 0;

    float GetToleranceForLevel(SVGToleranceLevel level) const {
      return level == SVGToleranceLevel::HighDetail ? highDetailTolerance : defaultTolerance;
    }
  };

  float zOffset = 0.001f;
  List<Setting> hardware = List<Setting>(2);
};

}  // namespace kivo
