#pragma once

#include <filesystem>
#include <optional>

#include "engine/data/node.h"
#include "engine/scene/asset.h"
#include "engine/scene/component.h"

namespace kivo {

/// A resource that arrives in a later frame: `co_await Until([&] { return request.IsDone(); })`.
template <class T>
class ResourceRequest;

/// The templates and assets of the package, by path. Each is loaded once and shared.
class Resources {
 public:
  /// T is GameObject, a component on a template's root, or an asset class. None when there is no such resource.
  template <class T>
  static Ref<T> Load(std::string_view path) {
    const Ref<Object> found = LoadAny(path, typeid(T));
    if constexpr (std::is_base_of_v<Component, T>) {
      const Ref<GameObject> object = found.As<GameObject>();
      return object ? object->GetComponent<T>() : nullptr;
    } else {
      return found.As<T>();
    }
  }
  template <class T>
  static ResourceRequest<T> LoadLater(std::string path) {
    return ResourceRequest<T>(std::move(path));
  }
  /// Everything of that class at or below a folder, by path.
  template <class T>
  static List<Ref<T>> LoadAll(std::string_view folder) {
    List<Ref<T>> found;
    for (const std::string& path : AllPaths(folder)) {
      if (Ref<T> resource = Load<T>(path)) found.Add(resource);
    }
    return found;
  }
  static Ref<Object> LoadAny(std::string_view path, const std::type_info& wanted);

  /// The bytes of the resource at this path, whatever its file's extension.
  static std::optional<std::string> ReadBytes(std::string_view path);
  /// The data that describes a template or an asset, as composed, without loading it.
  static std::optional<Node> Description(std::string_view path);
  static List<std::string> AllPaths(std::string_view folder = "");

  /// Puts a resource in place without a file, or over one.
  static void Provide(std::string path, const Ref<Object>& resource);
  /// The same from composed data, which is loaded when first asked for.
  static void Provide(std::string path, Node data);
  /// Lets go of loaded assets that nothing else refers to.
  static void UnloadUnused();
  /// Forgets all that was loaded or listed, after the package has changed.
  static void Rescan();

  /// The package's "resources" folder.
  static std::filesystem::path Folder();
  /// Puts the package's scenes into the build list. Launching does this by itself.
  static void ListScenes();
};

/// A load that answers from the next frame on, as a request that waits for its resource would.
template <class T>
class ResourceRequest {
 public:
  explicit ResourceRequest(std::string path) : path_(std::move(path)) {}

  bool IsDone() const { return Time::FrameCount() > asked_in_frame_; }
  Ref<T> Result() const { return Resources::Load<T>(path_); }

 private:
  std::string path_;
  int asked_in_frame_ = Time::FrameCount();
};

/// Says how assets of one class are made from the files with one extension, at file scope:
/// `const AssetFormat kPng(typeid(Texture), ".png", &ReadTexture);`
struct AssetFormat {
  AssetFormat(const std::type_info& type, std::string extension, Ref<Asset> (*read)(const std::filesystem::path& file));
};

}  // namespace kivo
