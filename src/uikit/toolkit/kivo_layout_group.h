#pragma once

#include "engine/scene/component.h"
#include "uikit/toolkit/kivo_view.h"

namespace kivo {

/// Puts a view's child views in a row or a column, from one of its corners, edges or its middle.
class KivoLayoutGroup : public Component, public IOptionallyReadOnly {
 public:
  enum class SpacingType { Fixed, Flexible };
  enum class Axis { Horizontal, Vertical };
  enum class PropertyID { Spacing };

  KivoAnchor _childAlignment = KivoAnchor::UpperLeft;
  SpacingType spacingType = SpacingType::Fixed;
  /// Between neighbours with fixed spacing, in world units.
  float spacing = 0;
  float paddingLeft = 0;
  float paddingRight = 0;
  float paddingBottom = 0;
  float paddingTop = 0;

  /// Places the children at once; for code that has just changed them.
  void Relayout() { AlignChildren(); }
  Ref<KivoView> GetKivoView();
  bool IsReadOnly(int propertyID) override;
  virtual Axis GetAxis() const = 0;
  float GetSpacing();
  /// Raises for an alignment outside the nine anchors.
  void GetAnchorValues(KivoAnchor anchor, Vector2& anchorPoint, Vector2& directionModifier);

 protected:
  void Awake() override { GetKivoView(); }
  void OnEnable() override;
  void OnDisable() override;
  virtual void AlignChildren();
  virtual void AlignFromAnchor(KivoAnchor anchor) = 0;

  /// Moves a child's anchor point to (x, y) in the world.
  static void Place(const Ref<KivoView>& child, float x, float y);

  Ref<KivoView> _kivoView;
  float _totalChildWidth = 0;
  float _totalChildHeight = 0;
};

/// Lays its children out in a row.
class KivoHorizontalLayoutGroup : public KivoLayoutGroup {
 public:
  Axis GetAxis() const override { return Axis::Horizontal; }

 protected:
  void AlignFromAnchor(KivoAnchor anchor) override;
};

/// Lays its children out in a column.
class KivoVerticalLayoutGroup : public KivoLayoutGroup {
 public:
  Axis GetAxis() const override { return Axis::Vertical; }

 protected:
  void AlignFromAnchor(KivoAnchor anchor) override;
};

}  // namespace kivo
