#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class SvgMeshInterface;

/// Keeps graphics bright however dark the scene is.
class GlowInTheDark : public Behaviour {
 public:
  bool applyToAllChildSVGs = false;
  /// Whether they glow.
  bool isEnabled = true;

  void UpdateSvgs();
  void SetGlow(bool enable);
  void ToggleGlow() { SetGlow(!isEnabled); }
  void SetGlowWithFlicker(bool enable, float duration);
  /// Whether they glow; the component's own switch is Component::IsEnabled.
  bool IsEnabled() const { return isEnabled; }

 protected:
  void Awake() override;

 private:
  Routine Flicker(bool enable, float duration);

  List<Ref<SvgMeshInterface>> svgs;
};

}  // namespace kivo
