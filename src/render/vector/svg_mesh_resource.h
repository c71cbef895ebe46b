#pragma once

#include <deque>
#include <memory>
#include <unordered_map>

#include "render/vector/svg_hardware_settings.h"

namespace kivo {

class GameObject;
class Material;
class Node;
class SVGMesh;

/// Builds each graphic once and shares it among all who show it, across scenes.
class SVGMeshResource {
 public:
  /// Which graphic, in which variant. Bundles are told apart by their slots, and materials by their names.
  struct ResourceID {
    std::string BundleName;
    uint32_t Filename32 = 0;
    SVGToleranceLevel ToleranceLevel = SVGToleranceLevel::Default;
    Ref<Material> OverrideMaterial;
    bool IsMasked = false;

    bool IsValid() const { return Filename32 != 0 && !BundleName.empty(); }
    std::string ToString() const { return BundleName + std::to_string(Filename32); }
    bool operator==(const ResourceID& other) const;

    struct Hash {
      size_t operator()(const ResourceID& id) const;
    };
  };

  /// A graphic as data names it: "kitchen/mug", "kitchen/mug#1" or "kitchen/mug#front#1".
  struct Reference {
    /// The names of its fields where they are written out one by one.
    static constexpr const char* GUID_ATTRIBUTE_NAME = "KivoSVGGUID";
    static constexpr const char* BUNDLENAME_ATTRIBUTE_NAME = "BundleName";
    static constexpr const char* FILENAME32_ATTRIBUTE_NAME = "Filename32";

    std::string BundleName;
    uint32_t Filename32 = 0;
    /// Empty unless it was made from a name.
    std::string Name;
    std::string KivoSVGGUID;

    static Reference Named(std::string_view name);
    /// Every frame of the thing or part that this graphic belongs to.
    List<Reference> AllFrames() const;
    /// The number at the end of its name, or 0.
    int FrameNumber() const;

    ResourceID ToResourceID(SVGToleranceLevel toleranceLevel = SVGToleranceLevel::Default,
                            Ref<Material> overrideMaterial = nullptr, bool isMasked = false) const {
      return {BundleName, Filename32, toleranceLevel, std::move(overrideMaterial), isMasked};
    }
    bool IsValid() const { return Filename32 != 0 && !BundleName.empty(); }
    /// The same graphic, however it was named: the name it was made from and the GUID, which nothing reads, are left
    /// out.
    bool operator==(const Reference& other) const {
      return Filename32 == other.Filename32 && BundleName == other.BundleName;
    }
  };

  struct MeshCacheRequest {
    SVGMeshResource::ResourceID ResourceID;
    /// Builds it again even when it is cached.
    bool Force = false;
  };

  static SVGMeshResource& Instance();

  /// None for an invalid key. Each acquisition is to be released once.
  std::shared_ptr<SVGMesh> AcquireResource(const ResourceID& id);
  void ReleaseResource(const ResourceID& id, bool unload = false);

  /// Builds the graphic before anyone acquires it, unless it is built; raises as building does.
  void Prepare(const ResourceID& id) { m_Cache.try_emplace(id, id); }
  bool IsBuilt(const ResourceID& id) const { return m_Cache.contains(id); }
  /// Every graphic built, in no order.
  List<ResourceID> BuiltIDs() const;

  void SubmitMeshCacheRequest(MeshCacheRequest request);
  /// Builds one waiting graphic; returns whether more wait.
  bool ProcessRequest();

  /// With slot -1 drops what nobody uses; with a slot, all of that bundle.
  void FlushCache(bool forceAll = false, int onlyBundleSlot = -1);
  int CacheCount() const { return static_cast<int>(m_Cache.size()); }

  static void NullSVGsOnObjectHierarchy(const Ref<GameObject>& object);

 private:
  struct Resource {
    explicit Resource(const ResourceID& id);

    bool IsInUse() const { return m_UseCount > 0; }
    std::shared_ptr<SVGMesh> Acquire();
    void Release(bool unload);
    void ForceReleaseAll();

    std::shared_ptr<SVGMesh> m_Mesh;
    int m_UseCount = 0;
  };

  std::deque<MeshCacheRequest> m_ToBeCachedList;
  std::unordered_map<ResourceID, Resource, ResourceID::Hash> m_Cache;
};

void FromNode(const Node& node, SVGMeshResource::Reference& reference);
Node ToNode(const SVGMeshResource::Reference& reference);

}  // namespace kivo
