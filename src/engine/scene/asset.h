#pragma once

#include "engine/scene/object.h"

namespace kivo {

/// Shared data outside any scene: a mesh, a sound, a table. It is freed with the last Ref to it.
class Asset : public Object {
 public:
  /// For a loaded asset, the last piece of its path.
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// For a loaded asset, the whole path it was loaded from, by which references to it are written; else empty.
  const std::string& ResourcePath() const { return path_; }
  void SetResourcePath(std::string path) { path_ = std::move(path); }

  /// Takes over an asset that nothing refers to yet.
  static Ref<Asset> Adopt(std::unique_ptr<Asset> asset);

 protected:
  /// Runs once its authored fields are loaded.
  virtual void OnValidate() {}
  /// Runs when the asset is destroyed while references remain: let go of what is heavy.
  virtual void OnDestroy() {}

 private:
  friend class Loader;

  void DestroyNow() final;

  std::string name_;
  std::string path_;
};

template <class T, class... Args>
Ref<T> MakeAsset(Args&&... args) {
  return Asset::Adopt(std::make_unique<T>(std::forward<Args>(args)...)).template As<T>();
}

}  // namespace kivo
