#pragma once

#include <memory>

#include "core/objects/component_container.h"
#include "scenes/records/record_fwd.h"
#include "scenes/records/serializable_base_cc.h"

namespace kivo {

class MeshRenderer;
class Texture;

/// A picture to carry around: a printed drawing or a photo. Without a picture it stays hidden.
class DrawSurfacePrintout : public ComponentContainer {
 public:
  using Pixels = std::shared_ptr<List<uint8_t>>;

  class SerializableDrawSurfacePrintout : public SerializableBaseCC {
   public:
    DECLARE_KEPT_OBJECT_RECORD();

    /// Shared with the printout and its copies: a printout never changes its bytes in place.
    Pixels pixels;
    int width = 0;
    int height = 0;
  };

  /// Shows the picture: RGBA bytes, rows from the bottom up. A wrong byte count is logged and shows nothing.
  void ApplyPixels(Pixels newPixels, int newWidth, int newHeight);
  void AssignTexture(const Ref<Texture>& texture);
  bool HasTexture() const;
  const Pixels& GetPixels() const { return cachedPixels; }
  Vector2 GetDimensions() const { return {static_cast<float>(cachedWidth), static_cast<float>(cachedHeight)}; }
  const Ref<Texture>& TextureCopy() const { return textureCopy; }

 protected:
  void Awake() override;

 private:
  /// Shows the picture that the printout keeps, or logs a wrong byte count, forgets the bytes and shows nothing.
  void ShowCachedPixels();

  Ref<MeshRenderer> myMeshRenderer;
  Ref<Texture> textureCopy;
  Pixels cachedPixels;
  int cachedWidth = 0;
  int cachedHeight = 0;
};

}  // namespace kivo
