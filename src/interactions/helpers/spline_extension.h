#pragma once

#include "engine/animation/animation_curve.h"
#include "engine/scene/component.h"

namespace kivo {

class Spline;

/// Extra data laid along a track.
class SplineExtension : public Component {
 public:
  Ref<kivo::Spline> spline;

  virtual void Init(Ref<kivo::Spline> splineComponent) { spline = std::move(splineComponent); }
  virtual void RefreshFromSpline() {}
};

/// A value along a track, such as how fast a ride goes at each point of it.
class SplineExtensionValueCurve : public SplineExtension {
 public:
  AnimationCurve valueCurve = AnimationCurve::Linear(0, 0, 1, 0);
  /// The part of the track that the curve spans.
  float startTime = 0;
  float endTime = 1;

  float Evaluate(float splineTime) const;
};

}  // namespace kivo
