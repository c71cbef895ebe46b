#pragma once

#include "engine/scene/component.h"

namespace kivo {

class KivoLayoutGroup;
class KivoView;

/// Makes a view just large enough for its child views and the paddings of its layout group.
class KivoContentSizeFitter : public Component {
 public:
  bool _horizontalFit = false;
  bool _verticalFit = false;

  /// Whether the size changed.
  bool Relayout();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool RecalculateSize();

  Ref<KivoLayoutGroup> _layoutGroup;
  Ref<KivoView> _kivoView;
};

}  // namespace kivo
