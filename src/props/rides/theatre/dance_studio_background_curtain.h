#pragma once

#include "interactions/tappables/effect_object.h"

namespace kivo {

/// The dance studio's curtain over three backdrops: a button opens it on its backdrop; another button closes it, swaps
/// the backdrop while it is shut and opens it again; the button of the backdrop on show closes it.
class DanceStudioBackgroundCurtain : public EffectObject {
 public:
  List<Ref<ComponentContainer>> Backgrounds;
  Ref<EffectObject> BackgroundButton1;
  Ref<EffectObject> BackgroundButton2;
  Ref<EffectObject> BackgroundButton3;

  int changeToBackgroundIndex = -1;
  int currentBackgroundIndex = 0;

  void ChangeAndMoveBack();

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  void Select(int index);
  void ChangeBackground();
  void ShowOnly(int index);
  bool IsOpen() const { return Mover.HasMoved; }

  /// The swap that waits for the curtain to shut.
  Subscriptions pendingSwap;
  /// A saved world brings the backdrops back but not the index: it is read from them before the first press.
  bool indexKnown = false;
};

}  // namespace kivo
