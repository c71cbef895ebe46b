#pragma once

#include <cstdint>

#include "engine/vector/bundle.h"
#include "engine/vector/gradient_atlas.h"
#include "engine/vector/vector_library.h"
#include "render/vector/art_bundles.h"
#include "render/vector/svg_mesh.h"
#include "render/vector/svg_runtime.h"

namespace kivo::test {

/// The name under which inline art is found: the CRC-32 of "123456789".
inline constexpr uint32_t kInlineArt = 0xcbf43926;

/// Puts a drawing into the app bundle's slot in place of the package's, under `kInlineArt`, with its gradients.
inline void PutInlineArt(const svg::Drawing& drawing, const svg::GradientAtlas& atlas) {
  SVGMesh::GlobalInit();
  SVGRuntime::LoadBundle(kAppBundle);
  KivoSVGRuntime_LoadGradientInfo(atlas.table);
  svg::BundleWriter writer;
  writer.Add(kInlineArt, drawing);
  KivoSVGRuntime_LoadBundleToSlotFromBuffer(SVGRuntime::SlotOf(kAppBundle), writer.Bytes());
}

}  // namespace kivo::test
