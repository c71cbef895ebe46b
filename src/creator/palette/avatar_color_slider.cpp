/*
 * Paints the colour swatches and runs the slider that shades between a swatch's two colours.
 * Button and slider work on one shared AvatarPaletteColorItem, whose LerpAmount holds the shade.
 * Moving the knob writes that amount and hands it to the interface manager; a change of the
 * character comes back through the two OnMannequinChanged methods, buttons first and slider
 * second, and both repaint from the item. Until SetColorItem has run, moving the knob does
 * nothing.
 */
#include "creator/palette/avatar_color_slider.h"

#include "creator/menu/avatar_feature_category.h"
#include "creator/palette/avatar_palette_controller.h"
#include "creator/palette/avatar_palette_items.h"
#include "creator/screens/avatar_interface_manager.h"
#include "engine/data/register.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "render/animation/mesh_animator.h"
#include "render/mesh/svg_mesh_component.h"
#include "render/mesh/svg_mesh_interface.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(AvatarPaletteColorButton, AvatarPaletteButton, buttonAnimator);
REGISTER_COMPONENT(AvatarColorSliderController, Behaviour, trackMeshComponent, knobSVGInterface, colorSlider,
                   svgInterfaces, BackgroundRenderer);

namespace {

constexpr int kPaletteArea = AvatarPaletteController::CONTAINER_STENCIL_LAYER;

}  // namespace

void AvatarPaletteColorButton::OnValidate() {
  AvatarPaletteButton::OnValidate();
  if (!buttonAnimator) buttonAnimator = GetComponent<MeshAnimator>();
}

// The base call also sets the selected look, through the virtual SetSelected. An item of another
// kind leaves colorItem null, and then RefreshColor and the colour half of OnMannequinChanged do
// nothing.
void AvatarPaletteColorButton::SetItem(const std::shared_ptr<AvatarPaletteItem>& item, int index) {
  AvatarPaletteButton::SetItem(item, index);
  colorItem = std::dynamic_pointer_cast<AvatarPaletteColorItem>(item);
  RefreshColor();
}

void AvatarPaletteColorButton::RefreshColor() {
  if (colorItem && svgMeshInterface)
    svgMeshInterface->SetAlternateColor(colorItem->GetColor(), SvgMeshInterface::UserType::Background, true);
}

void AvatarPaletteColorButton::SetSelected(bool selected) {
  AvatarPaletteButton::SetSelected(selected);
  if (buttonAnimator) buttonAnimator->Jump(selected ? 1 : 0);
}

// Only the swatch that the character wears takes over the selection's shade; the others keep the
// LerpAmount they had. The slider reads the same item afterwards, so the amount has to be stored
// here and not merely painted.
void AvatarPaletteColorButton::OnMannequinChanged(const AvatarFeatureSet& featureSet) {
  if (Item) SetSelected(Item->IsSelected());
  if (!colorItem) return;
  const AvatarFeatureSet::Selection selection = featureSet.GetSelectedColorByCategory(colorItem->ColorSwatch->Category);
  if (selection && selection->ColorSwatch == colorItem->ColorSwatch) {
    colorItem->LerpAmount = selection->LerpAmount;
    RefreshColor();
  }
}

// Fills only references that are still empty, so authored ones stay. Knob and track are reached
// through the slider, which is why colorSlider is looked up first.
void AvatarColorSliderController::OnValidate() {
  if (!colorSlider) colorSlider = GetComponent<KivoSlider>();
  if (colorSlider && colorSlider->Knob && !knobSVGInterface)
    knobSVGInterface = colorSlider->Knob->GetObject()->GetComponentInChildren<SvgMeshInterface>(Inactive::Include);
  if (colorSlider && colorSlider->Track && !trackMeshComponent)
    trackMeshComponent = colorSlider->Track->GetObject()->GetComponentInChildren<SVGMeshComponent>(Inactive::Include);
  if (svgInterfaces.empty()) svgInterfaces = GetObject()->GetComponentsInChildren<SvgMeshInterface>(Inactive::Include);
}

void AvatarColorSliderController::Start() {
  // The track's mesh component comes with its art, when that wakes.
  if (!trackMeshComponent && colorSlider && colorSlider->Track) {
    if (const Ref<SvgMeshInterface> track = colorSlider->Track->GetComponent<SvgMeshInterface>())
      trackMeshComponent = track->MeshComponent();
  }
  if (colorSlider) colorSlider->AddListener(this);
  for (const Ref<SvgMeshInterface>& mesh : svgInterfaces) {
    // With one bit as both reference and read mask, the stencil test compares the palette's bit
    // alone and ignores what the other bits hold.
    mesh->SetStencilReference(kPaletteArea);
    mesh->SetStencilReadMask(kPaletteArea);
  }
  if (BackgroundRenderer) {
    // The shader and stencil values go to the renderer's own material, so that others sharing the
    // authored one keep their look.
    const Ref<Material> material = BackgroundRenderer->OwnMaterial();
    if (const Shader* shader = SvgMeshInterface::GetShaderFromShaderFlags(
            SvgMeshInterface::Opaque | SvgMeshInterface::Lit | SvgMeshInterface::Masked)) {
      material->SetShader(shader);
    }
    material->SetInt(ShaderProperty("_Ref"), kPaletteArea);
    material->SetInt(ShaderProperty("_ReadMask"), kPaletteArea);
  }
}

// Needs an item that has a swatch: neither is checked for null.
void AvatarColorSliderController::SetColorItem(const std::shared_ptr<AvatarPaletteColorItem>& item) {
  colorItem = item;
  SetGradient(item->ColorSwatch->ColorA, item->ColorSwatch->ColorB);
  SetKnobColor(item->GetColor());
  if (colorSlider) colorSlider->SetValue(item->LerpAmount);
}

// Colours the track vertex by vertex, by how far along the width each one lies. With x running
// from -2 to 2 the width is 4, so a vertex at -2 gets colorA, one at 0 the even mix and one at 2
// colorB. Without a mesh or vertices the track stays as it is.
void AvatarColorSliderController::SetGradient(Color colorA, Color colorB) {
  if (!trackMeshComponent) return;
  const Ref<Mesh> shared = trackMeshComponent->GetMesh();
  if (!shared) return;
  const List<Vector3>& vertices = shared->Vertices();
  if (vertices.empty()) return;
  float minX = vertices[0].x;
  float maxX = vertices[0].x;
  for (const Vector3& vertex : vertices) {
    minX = Min(minX, vertex.x);
    maxX = Max(maxX, vertex.x);
  }
  // The track's drawing always spans a width; a flat one takes the first colour.
  const float width = maxX - minX;
  std::vector<Color> colors;
  colors.reserve(vertices.size());
  for (const Vector3& vertex : vertices) {
    colors.push_back(LerpUnclamped(colorA, colorB, width > 0 ? (vertex.x - minX) / width : 0));
  }
  // One colour for each vertex, in the order of the mesh that was measured. They go to the
  // filter's own mesh, which leaves the shared art unpainted.
  trackMeshComponent->GetMeshFilter()->OwnMesh()->SetFloatColors(colors);
}

void AvatarColorSliderController::SetKnobColor(Color color) {
  if (knobSVGInterface) knobSVGInterface->SetAlternateColor(color, SvgMeshInterface::UserType::Background, false);
}

void AvatarColorSliderController::SliderMoved(const Ref<KivoSlider>& slider) {
  if (!colorItem) return;
  // Stored before the knob is painted, since the item's colour follows its amount.
  colorItem->LerpAmount = slider->GetValue();
  AvatarInterfaceManager::Instance()->SelectColor(colorItem->ColorSwatch, colorItem->LerpAmount);
  SetKnobColor(colorItem->GetColor());
}

bool AvatarColorSliderController::OnMannequinChanged(const AvatarFeatureSet& featureSet) {
  const Ref<AvatarInterfaceManager> manager = AvatarInterfaceManager::Instance();
  const Ref<AvatarFeatureCategory> category = manager->GetCurrentCategory();
  if (!category) return false;
  const AvatarFeatureSet::Selection selection = featureSet.GetSelectedColorByCategory(category->ColorCategory);
  if (!selection || !selection->ColorSwatch) return false;
  // A swatch that the open category does not offer counts as no colour: there is nothing to slide.
  const std::shared_ptr<AvatarPaletteColorItem> item =
      manager->PaletteController->GetColorItem(selection->ColorSwatch->ID);
  if (!item) return false;
  // For the same swatch the two end colours have not changed, so the track keeps its gradient and
  // only the knob is brought up to date. The amount is the item's own, which the swatch buttons on
  // show copy from the selection just before the palette calls this.
  if (item == colorItem) {
    SetKnobColor(item->GetColor());
    if (colorSlider) colorSlider->SetValue(item->LerpAmount);
  } else {
    SetColorItem(item);
  }
  return true;
}

// Zero without a slider or its area; the palette subtracts this height to make room under its
// list.
float AvatarColorSliderController::GetHeight() const {
  const Ref<CollisionArea> rect = colorSlider ? colorSlider->rect : nullptr;
  return rect ? rect->GetHeight() : 0;
}

}  // namespace kivo
