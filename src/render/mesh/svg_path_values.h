#pragma once

#include <cstdint>
#include <string>

#include "engine/base/ref.h"

namespace kivo {

class SVGMeshComponent;
class SvgMeshInterface;

/// Remembers which graphic an object showed.
struct SvgPathValues {
  std::string BundleName;
  uint32_t Filename32 = 0;

  void SaveSVGPathValues(const Ref<SVGMeshComponent>& component);
  void LoadSVGPathValues(const Ref<SvgMeshInterface>& svg) const;
};

}  // namespace kivo
