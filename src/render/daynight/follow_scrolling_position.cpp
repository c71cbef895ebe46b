/*
 * Moves an object sideways with the scrolled fraction of the current scroll area, and lifts it by
 * the background's curve or its own.
 */
#include "render/daynight/follow_scrolling_position.h"

#include "engine/data/register.h"
#include "navigation/scrolling/scrolling_background.h"

namespace kivo {

REGISTER_COMPONENT(FollowScrollingPosition, Behaviour, MinPosX, MaxPosX, AltScrollAreaMinPosX, AltScrollAreaMaxPosX,
                   followBackgroundY, heightCurve);

void FollowScrollingPosition::Awake() {
  scrollingBackground = ScrollingBackground::GetInstance();
  defaultLocalPosY = GetObject()->LocalPosition().y;
  isSun = Contains(Name(), "Sun");
  // A sun that follows the background starts from a fixed height in place of the one it was placed
  // at.
  if (isSun && followBackgroundY) defaultLocalPosY = SUN_Y_OFFSET;
}

void FollowScrollingPosition::LateUpdate() {
  // While the background shakes, the last position is held.
  if (!scrollingBackground || scrollingBackground->IsShaking()) return;
  const bool alternative = scrollingBackground->ShouldUseAlternativeAreas();
  const float t = alternative ? scrollingBackground->GetAltAreaScrolledPercentage()
                              : scrollingBackground->GetDefaultAreaScrolledPercentage();
  // From -4 to 6, a fraction of 0.25 gives -1.5.
  const float x = alternative ? Lerp(AltScrollAreaMinPosX, AltScrollAreaMaxPosX, t) : Lerp(MinPosX, MaxPosX, t);
  const float rise = followBackgroundY ? scrollingBackground->GetCameraPosYFromCurve() : heightCurve.Evaluate(t);
  GetObject()->SetLocalPosition({x, defaultLocalPosY + rise, GetObject()->LocalPosition().z});
}

}  // namespace kivo
