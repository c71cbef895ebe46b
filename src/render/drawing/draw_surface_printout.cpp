/*
 * Keeps a picture as shared RGBA bytes with its size and shows it through a texture that each
 * printout makes for itself. New pixels, a copied texture and a loaded record all end in
 * ShowCachedPixels, which checks the byte count before it switches the renderer on. Awake must run
 * before that, since it creates the texture to be filled.
 */
#include "render/drawing/draw_surface_printout.h"

#include "engine/data/register.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/texture.h"
#include "scenes/records/kept_fields.h"

namespace kivo {

REGISTER_COMPONENT(DrawSurfacePrintout, ComponentContainer);
REGISTER_RECORD(DrawSurfacePrintout, DrawSurfacePrintout::SerializableDrawSurfacePrintout, 6);

void DrawSurfacePrintout::Awake() {
  ComponentContainer::Awake();
  myMeshRenderer = GetComponent<MeshRenderer>();
  if (myMeshRenderer) myMeshRenderer->SetEnabled(false);
  textureCopy = MakeAsset<Texture>(Image(0, 0));
}

// Shares the given buffer instead of copying it, so the caller must not change the bytes
// afterwards.
void DrawSurfacePrintout::ApplyPixels(Pixels newPixels, int newWidth, int newHeight) {
  cachedPixels = std::move(newPixels);
  cachedWidth = newWidth;
  cachedHeight = newHeight;
  ShowCachedPixels();
}

void DrawSurfacePrintout::ShowCachedPixels() {
  // Having no picture is not an error: the renderer is left as it was.
  if (!cachedPixels || cachedPixels->empty()) return;
  // A damaged file must not be taken for a picture.
  if (cachedWidth <= 0 || cachedHeight <= 0 ||
      cachedPixels->size() != static_cast<size_t>(cachedWidth) * static_cast<size_t>(cachedHeight) * 4) {
    Log::Error("{}: the picture has {} bytes, which is not {} x {} pixels; it is not shown", Name(),
               cachedPixels->size(), cachedWidth, cachedHeight);
    // Forgetting the bytes also keeps them out of the next save, where null is stored as an empty
    // list.
    cachedPixels = nullptr;
    return;
  }
  // The image takes its new size before the bytes go in: 2 x 3 pixels for 24 bytes.
  textureCopy->EditImage() = Image(cachedWidth, cachedHeight);
  textureCopy->SetRawBytes(*cachedPixels);
  if (!myMeshRenderer) return;
  myMeshRenderer->SetEnabled(true);
  myMeshRenderer->OwnMaterial()->SetMainTexture(textureCopy);
}

// Copies the bytes, so later edits to the source do not reach the printout. The texture must not
// be null.
void DrawSurfacePrintout::AssignTexture(const Ref<Texture>& texture) {
  const auto bytes = texture->RawBytes();
  ApplyPixels(std::make_shared<List<uint8_t>>(bytes.begin(), bytes.end()), texture->Width(), texture->Height());
}

bool DrawSurfacePrintout::HasTexture() const {
  const Ref<Material> material = myMeshRenderer ? myMeshRenderer->SharedMaterial() : nullptr;
  return material && material->MainTexture();
}

namespace {

/// A printout that has printed nothing yet is stored with no pixels.
struct EmptyWhenNone : records::AsIs {
  static DrawSurfacePrintout::Pixels ToRecord(const DrawSurfacePrintout::Pixels& pixels) {
    return pixels ? pixels : std::make_shared<List<uint8_t>>();
  }
};

}  // namespace

// ShowCachedPixels needs the bytes and both dimensions, so it is the load step rather than part of
// one field.
KEPT_OBJECT_RECORD_FIELDS(DrawSurfacePrintout::SerializableDrawSurfacePrintout, SerializableBaseCC, DrawSurfacePrintout,
                          records::Kept<EmptyWhenNone>(&_::pixels, &DrawSurfacePrintout::cachedPixels),
                          records::Kept(&_::width, &DrawSurfacePrintout::cachedWidth),
                          records::Kept(&_::height, &DrawSurfacePrintout::cachedHeight),
                          records::OnLoad(&DrawSurfacePrintout::ShowCachedPixels));

}  // namespace kivo
