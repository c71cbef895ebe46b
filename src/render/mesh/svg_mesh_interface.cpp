/*
 * Turns a graphic's name and a set of styling switches into a shown mesh with its materials.
 * SetMesh asks the mesh component for the graphic; when that changes the mesh, UpdateMaterials
 * starts again from the shared materials, then UpdateShaders picks shaders and lays on the
 * remembered water height, colours and floats. Styling calls go through Style, which edits this
 * object's own copies of the materials and hands them to the component. The copies are kept under
 * the resource id, so a graphic shown again finds its old ones. A MaterialOverride or a
 * ShaderOverrideListener takes the place of the shader choice.
 */
#include "render/mesh/svg_mesh_interface.h"

#include "engine/data/register.h"
#include "engine/data/resources.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/texture.h"
#include "render/mesh/svg_mesh_component.h"
#include "render/mesh/svg_mesh_shader_override.h"
#include "render/vector/art_bundles.h"
#include "render/vector/svg_runtime.h"

namespace kivo {
namespace {

const int _WaterHeightKey = Shader::PropertyToId("_WaterHeight");
const int _ProgressKey = Shader::PropertyToId("_Progress");
const int _StencilReferenceKey = Shader::PropertyToId("_Ref");
const int _StencilReadMaskKey = Shader::PropertyToId("_ReadMask");
const int _StencilWriteMaskKey = Shader::PropertyToId("_WriteMask");

// Loading data already asks the bundles for names, so the rule must be there before anything else.
[[maybe_unused]] const bool kSlotRuleInstalled = (SvgMeshInterface::SetUpBundleSlotDelegate(), true);

}  // namespace

REGISTER_COMPONENT(SvgMeshInterface, PlaysetLitObject, Art, ToleranceLevel, isLakeMask, isMasked, isTransparent,
                   MaterialOverride, ShaderOverrideListener);
REGISTER_STATE(SvgMeshInterface, isUnlit, isInWater, myColor);

void SvgMeshInterface::SetUpBundleSlotDelegate() {
  SVGRuntime::GetBundleSlot = &GetBundleSlotFromBundleName;
  SVGRuntime::BundleSlotCount = 2;
}

int SvgMeshInterface::GetBundleSlotFromBundleName(std::string_view bundleName) {
  // Slots run from 0 to BundleSlotCount - 1: the shared bundle has slot 0, every other named
  // bundle slot 1, and -1 stands for no bundle.
  if (bundleName.empty()) return -1;
  return bundleName == kSharedBundle ? 0 : 1;
}

int SvgMeshInterface::GetColorKey() {
  // Looked up on the first call, so initialisers in other files can ask for it whatever order the
  // globals are built in.
  static const int _ColorKey = Shader::PropertyToId("_Color");
  return _ColorKey;
}

void SvgMeshInterface::OnValidate() {
  // Only fills a gap: a component that already names a graphic keeps it.
  if (MeshComponent()->SVGFilename32() == 0) StoreArt(Art);
}

void SvgMeshInterface::StoreArt(const SVGMeshResource::Reference& graphic) { MeshComponent()->Store(graphic); }

void SvgMeshInterface::Awake() {
  PlaysetLitObject::Awake();
  // Has to come before RefreshMesh, because the override material is part of the resource id that
  // SetMesh builds.
  if (GetObject()->Tag() == "IgnoreWater") MaterialOverride = Resources::Load<Material>("Materials/svg_vertex");
  // hasInit is already true when SetMesh changed the mesh before waking; that graphic stays.
  if (!hasInit) RefreshMesh();
}

void SvgMeshInterface::OnDestroy() {
  MaterialOverrideDict.clear();
  PlaysetLitObject::OnDestroy();
}

Ref<SVGMeshComponent> SvgMeshInterface::MeshComponent() {
  if (!_meshComponent) _meshComponent = GetObject()->GetOrAddComponent<SVGMeshComponent>();
  return _meshComponent;
}

void SvgMeshInterface::SetMesh(const std::string& bundleName, uint32_t filename32, bool forceReload) {
  // Tolerance, override material and mask flag belong to the id, so changing one of them asks for
  // a different resource on the next call, even for the same file.
  if (MeshComponent()->SetMesh(ResourceID{bundleName, filename32, ToleranceLevel, MaterialOverride, isMasked},
                               forceReload)) {
    hasInit = true;
    UpdateMaterials();
  } else {
    // The mesh stayed, so the reset to shared materials and the stencil values in UpdateMaterials
    // are skipped.
    UpdateShaders(isUnlit, isInWater);
  }
}

void SvgMeshInterface::RefreshMesh(bool forceReload) {
  SetMesh(MeshComponent()->SVGBundle(), MeshComponent()->SVGFilename32(), forceReload);
}

bool SvgMeshInterface::IsFileNull() const {
  const Ref<SVGMeshComponent> component = GetComponent<SVGMeshComponent>();
  return !component || component->SVGFilename32() == 0;
}

void SvgMeshInterface::SetVisible(bool visible) { MeshComponent()->GetMeshRenderer()->SetEnabled(visible); }

template <class Change>
bool SvgMeshInterface::Style(Change change) {
  if (!MeshComponent()->IsRenderable()) return false;
  // The list belongs to MaterialOverrideDict or to the listener, so the edits last beyond this
  // call.
  const List<Ref<Material>>& materials = GetOrMakeOverriddenMaterials();
  for (int i = 0; i < materials.Count(); ++i) change(*materials[i], i);
  if (!materials.empty()) _meshComponent->AssignMaterials(materials);
  return true;
}

void SvgMeshInterface::UpdateMaterials() {
  // Back to the shared materials first, as the new graphic may turn out to need no copies.
  if (MeshComponent()->IsRenderable()) _meshComponent->ResetToDefaultSharedMaterials();
  UpdateShaders(isUnlit, isInWater, true);
  // UpdateShaders picks nothing for a lake mask, so its shader is set here, ahead of the stencil
  // values.
  if (isLakeMask) Style([](Material& material, int) { material.SetShader(Shader::Find("Custom/LakeMask")); });
  if (!isMasked && !isLakeMask) return;
  SetStencilReference(stencilReference);
  SetStencilReadMask(stencilReadMask);
  SetStencilWriteMask(stencilWriteMask);
}

const List<Ref<Material>>& SvgMeshInterface::GetOrMakeOverriddenMaterials() {
  if (ShaderOverrideListener) return ShaderOverrideListener->GetOrMakeOverriddenMaterials();
  // References into an unordered_map survive rehashing, so a caller may hold this list until the
  // dictionary is cleared.
  List<Ref<Material>>& copies = MaterialOverrideDict[MeshComponent()->SVGResourceID().value_or(ResourceID())];
  if (copies.empty()) copies = _meshComponent->CloneMaterials();
  return copies;
}

void SvgMeshInterface::ClearMaterialOverrideDict() {
  MaterialOverrideDict.clear();
  if (_meshComponent) _meshComponent->ResetToDefaultSharedMaterials();
}

void SvgMeshInterface::UpdateShaders(bool unlit, bool inWater, bool tryForceUpdate) {
  if (ShaderOverrideListener) return ShaderOverrideListener->OverrideShaderUpdate(unlit, inWater, tryForceUpdate);
  if (isLakeMask) return;
  isInWater = inWater;
  isUnlit = unlit;
  // Light and water are stored above even without a mesh, so UpdateMaterials can apply them once
  // one arrives.
  if (!MeshComponent()->IsRenderable()) return;
  if (MaterialOverride) return _meshComponent->ResetToDefaultSharedMaterials();

  m_shaderFlags = (unlit ? Null : Lit) | (inWater ? Water : Null);
  // A lit, masked object in water gives 8 | 16 | 64 = 88, while m_shaderFlags keeps 24, without
  // the mask bit.
  const int flags = m_shaderFlags | (isMasked ? Masked : Null);
  // The base materials are unlit and dry already, so such an object needs no copies.
  if (flags == Null && !MaterialOverrideDict.contains(*_meshComponent->SVGResourceID()))
    return TrySetWaterHeightAndColor();

  // Copies made earlier may still carry lit or water shaders, so they are chosen anew even when
  // flags is Null.
  Style([&](Material& material, int i) { ChooseShader(material, UserType{_meshComponent->UserTypes()[i]}, flags); });
  TrySetWaterHeightAndColor();
  OnUpdatedShader();
}

void SvgMeshInterface::UpdateTransparencyShader(bool transparent) {
  isTransparent = transparent;
  UpdateShaders(isUnlit, isInWater);
}

void SvgMeshInterface::TrySetWaterHeightAndColor() {
  if (isInWater) SetWaterHeight(waterHeight);
  // The colour of the whole graphic goes on before those of single user types, which therefore win
  // where both set the same property.
  if (myColor) SetColor(*myColor);
  UpdateColors();
  // Passing false keeps the loop from writing to the map it walks.
  for (const auto& [property, value] : cachedFloats) SetFloat(property, value, false);
}

void SvgMeshInterface::UpdateColors() {
  for (const auto& [property, colors] : cachedColors) {
    for (const auto& [userType, color] : colors) SetAlternateColor(color, userType, false, property);
  }
}

void SvgMeshInterface::SetColor(Color color) {
  // Remembered only when there was a renderable mesh to style.
  if (Style([&](Material& material, int) { material.SetMainColor(color); })) myColor = color;
}

void SvgMeshInterface::SetAlpha(float alpha) {
  // myColor is left alone, so applying it again brings back its own alpha.
  Style([&](Material& material, int) { material.SetMainColor(material.MainColor().WithAlpha(alpha)); });
}

void SvgMeshInterface::SetFadeToWhiteProgress(float progress) { SetFloat(_ProgressKey, progress, false); }

void SvgMeshInterface::SetAlternateColor(Color color, UserType userType, bool cacheColor, int propertyID) {
  if (propertyID == -1) propertyID = GetColorKey();
  // Stored before styling, unlike in SetColor, so a colour given without a mesh is applied by a
  // later shader update.
  if (cacheColor) cachedColors[propertyID][userType] = color;
  Style([&](Material& material, int i) {
    if (UserType{_meshComponent->UserTypes()[i]} == userType) material.SetColor(propertyID, color);
  });
}

void SvgMeshInterface::SetFloat(int property, float value, bool cacheFloat) {
  const bool styled = Style([&](Material& material, int) { material.SetFloat(property, value); });
  if (styled && cacheFloat) cachedFloats[property] = value;
}

void SvgMeshInterface::SetTexture(int property, const Ref<Texture>& texture) {
  Style([&](Material& material, int) { material.SetTexture(property, texture); });
}

void SvgMeshInterface::SetWaterHeight(float height) {
  if (Style([&](Material& material, int) { material.SetFloat(_WaterHeightKey, height); })) waterHeight = height;
}

void SvgMeshInterface::SetIntOnMaterials(int key, int value) {
  Style([&](Material& material, int) { material.SetInt(key, value); });
}

void SvgMeshInterface::SetStencilReference(int value) {
  // The assignment in the argument stores the value even when nothing can be styled yet;
  // UpdateMaterials sends it again for masked objects and lake masks.
  SetIntOnMaterials(_StencilReferenceKey, stencilReference = value);
}
void SvgMeshInterface::SetStencilReadMask(int value) {
  SetIntOnMaterials(_StencilReadMaskKey, stencilReadMask = value);
}
void SvgMeshInterface::SetStencilWriteMask(int value) {
  SetIntOnMaterials(_StencilWriteMaskKey, stencilWriteMask = value);
}

}  // namespace kivo
