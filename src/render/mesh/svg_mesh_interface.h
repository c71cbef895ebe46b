#pragma once

#include <optional>

#include "engine/base/ordered_map.h"
#include "render/lighting/playset_lit_object.h"
#include "render/vector/svg_mesh_resource.h"

namespace kivo {

class ISvgMeshShaderOverride;
class SVGMeshComponent;
class Texture;
struct Shader;

/// Shows one graphic on its object and styles it: light, water, masks, tints and fades.
class SvgMeshInterface : public PlaysetLitObject {
 public:
  /// Bits.
  enum ShaderFlags {
    Null = 0,
    Opaque = 1,
    Transparent = 2,
    GradientTexture = 4,
    Lit = 8,
    Water = 16,
    Skin = 32,
    Masked = 64,
    Freckle = 128,
    FanLean = 256
  };
  /// The role of a shape, from its class in the drawing.
  enum class UserType : uint8_t {
    Default,
    Skin,
    Hair,
    Freckle,
    Tattoo,
    Scar,
    Blush,
    Wrinkle,
    Nose,
    Background,
    GlowNightOnly,
    Glow,
    NightOnly
  };

  /// The graphic shown on waking. Loading hands it to the mesh component, which is added when missing.
  SVGMeshResource::Reference Art;
  SVGToleranceLevel ToleranceLevel = SVGToleranceLevel::Default;
  bool isLakeMask = false;
  bool isMasked = false;
  bool isTransparent = false;
  Ref<Material> MaterialOverride;
  Ref<ISvgMeshShaderOverride> ShaderOverrideListener;

  /// As of the last shader update.
  bool isUnlit = false;
  bool isInWater = false;
  int m_shaderFlags = Null;
  Event<> OnUpdatedShader;

  static void SetUpBundleSlotDelegate();
  static int GetBundleSlotFromBundleName(std::string_view bundleName);
  static int GetColorKey();
  static ShaderFlags GetShaderFlagFromUserType(UserType userType);
  /// Null for a combination that has none.
  static const Shader* GetShaderFromShaderFlags(int flags);
  static void SetUpShaders();

  Ref<SVGMeshComponent> MeshComponent();
  void SetMesh(const std::string& bundleName, uint32_t filename32, bool forceReload = false);
  void SetMesh(const SVGMeshResource::Reference& graphic) { SetMesh(graphic.BundleName, graphic.Filename32); }
  void RefreshMesh(bool forceReload = false);
  void ResetMesh() { SetMesh("", 0); }
  bool IsFileNull() const;
  bool HasInit() const { return hasInit; }
  void SetVisible(bool visible);

  virtual void UpdateShaders(bool unlit, bool inWater, bool tryForceUpdate = false);
  void UpdateLightShader(bool useLighting) { UpdateShaders(!useLighting, isInWater); }
  void UpdateWaterShader(bool inWater) { UpdateShaders(isUnlit, inWater); }
  void UpdateTransparencyShader(bool transparent);
  void UpdateMaterials();
  /// This object's own copies of the current graphic's materials.
  const List<Ref<Material>>& GetOrMakeOverriddenMaterials();
  void ClearMaterialOverrideDict();

  void SetColor(Color color);
  void SetAlpha(float alpha);
  void SetFadeToWhiteProgress(float progress);
  /// Colours the shapes of one user type; property -1 is "_Color".
  void SetAlternateColor(Color color, UserType userType, bool cacheColor = true, int propertyID = -1);
  void UpdateColors();
  void SetFloat(int property, float value, bool cacheFloat = false);
  void SetTexture(int property, const Ref<Texture>& texture);
  void SetWaterHeight(float height);
  void SetIntOnMaterials(int key, int value);
  void SetStencilReference(int value);
  void SetStencilReadMask(int value);
  void SetStencilWriteMask(int value);
  /// Applies the remembered water height, colours and floats again.
  void TrySetWaterHeightAndColor();

  /// For loading: makes `graphic` the one shown on waking.
  void StoreArt(const SVGMeshResource::Reference& graphic);

 protected:
  void OnValidate() override;
  void Awake() override;
  void OnDestroy() override;

 private:
  using ResourceID = SVGMeshResource::ResourceID;

  /// Calls `change(material, submesh)` for each own material and shows them; false when there is nothing to style.
  template <class Change>
  bool Style(Change change);
  void ChooseShader(Material& material, UserType userType, int objectFlags);

  Ref<SVGMeshComponent> _meshComponent;
  bool hasInit = false;
  std::unordered_map<ResourceID, List<Ref<Material>>, ResourceID::Hash> MaterialOverrideDict;
  OrderedMap<int, OrderedMap<UserType, Color>> cachedColors;
  OrderedMap<int, float> cachedFloats;
  std::optional<Color> myColor;
  float waterHeight = 0;
  int stencilReference = 1;
  int stencilReadMask = 255;
  int stencilWriteMask = 255;
};

}  // namespace kivo
