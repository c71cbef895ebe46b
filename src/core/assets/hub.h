#pragma once

#include "engine/scene/asset.h"

namespace kivo {

class GameObject;
class Material;
class Mesh;
class Sprite;
class Texture;

/// A list of all assets of one kind, in which code finds them by number or name.
class BaseHub : public Asset {};

/// Register a derived class with BaseHub as its base, and `items` among its fields.
template <class T>
class TypedHub : public BaseHub {
 public:
  List<Ref<T>> items;
};

/// The hubs, one for each kind of asset.
class FilteredHub : public TypedHub<Asset> {};
class ObjectHub : public TypedHub<GameObject> {};
class MaterialHub : public TypedHub<Material> {};
class MeshHub : public TypedHub<Mesh> {};
class ScriptableObjectHub : public TypedHub<Asset> {};
class SpriteHub : public TypedHub<Sprite> {};
class TextureHub : public TypedHub<Texture> {};

}  // namespace kivo
