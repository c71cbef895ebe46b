#pragma once

#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "engine/scene/component.h"

namespace kivo {

class Material;
class Mesh;
class Sprite;

/// Draws many stains or splashes as one mesh. When it is full, a new one takes the place of the oldest.
class Decals : public Component {
 public:
  struct Decal {
    std::string ToString() const;

    /// The slot that it is drawn in.
    int index = 0;
    Vector3 position;
    Vector3 up;
    Vector3 right;
    /// All sprites of one mesh must share a texture.
    Ref<Sprite> sprite;
    Color color;
    Rect size;
    // Carried for the caller.
    int spriteIndex = 0;
    int rotation = 0;
  };

  /// Needs a mesh renderer on the same object.
  void Init(int maxAmount);
  /// Returns the decal with its slot and its scaled size.
  Decal Create(Decal decal, float sizeMod);
  void Remove(const Decal& decal);
  /// Returns the decal with its alpha lowered.
  Decal Reduce(Decal decal, float amount);

 private:
  void Paint(const Decal& decal);

  int quadsAmount = 50;
  int quadIndex = 0;
  Ref<Material> sharedMaterial;
  Ref<Mesh> mesh_;
  List<Vector3> verts;
  List<Vector2> uvs;
  List<Color> colors;
};

}  // namespace kivo
