#pragma once

#include "creator/palette/avatar_palette_button.h"
#include "engine/scene/behaviour.h"

namespace kivo {

class AvatarPaletteColorItem;
class MeshAnimator;
class MeshRenderer;
class SVGMeshComponent;

/// A colour swatch in the palette; its second frame marks the chosen one.
class AvatarPaletteColorButton : public AvatarPaletteButton {
 public:
  Ref<MeshAnimator> buttonAnimator;

  void SetItem(const std::shared_ptr<AvatarPaletteItem>& item, int index) override;
  void SetSelected(bool selected) override;
  void OnMannequinChanged(const AvatarFeatureSet& featureSet) override;
  void RefreshColor();
  const std::shared_ptr<AvatarPaletteColorItem>& GetColorItem() const { return colorItem; }

 protected:
  void OnValidate() override;

 private:
  std::shared_ptr<AvatarPaletteColorItem> colorItem;
};

/// The slider under the swatches: its track runs from the chosen swatch's one colour to its other, and its knob
/// picks the shade between them.
class AvatarColorSliderController : public Behaviour, public IKivoSliderListener {
 public:
  Ref<SVGMeshComponent> trackMeshComponent;
  Ref<SvgMeshInterface> knobSVGInterface;
  Ref<KivoSlider> colorSlider;
  List<Ref<SvgMeshInterface>> svgInterfaces;
  Ref<MeshRenderer> BackgroundRenderer;

  void SetColorItem(const std::shared_ptr<AvatarPaletteColorItem>& item);
  void SetGradient(Color colorA, Color colorB);
  void SetKnobColor(Color color);
  void SliderMoved(const Ref<KivoSlider>& slider) override;
  /// Whether the character has a colour of the open category; the palette hides the slider when not.
  bool OnMannequinChanged(const AvatarFeatureSet& featureSet);
  float GetHeight() const;
  const std::shared_ptr<AvatarPaletteColorItem>& GetColorItem() const { return colorItem; }

 protected:
  void OnValidate() override;
  void Start() override;

 private:
  std::shared_ptr<AvatarPaletteColorItem> colorItem;
};

}  // namespace kivo
