#include "interactions/helpers/spline_extension.h"

#include "engine/animation/spline.h"
#include "engine/data/register.h"

namespace kivo {

REGISTER_COMPONENT(SplineExtension, Component, spline);
REGISTER_COMPONENT(SplineExtensionValueCurve, SplineExtension, valueCurve, startTime, endTime);

float SplineExtensionValueCurve::Evaluate(float splineTime) const {
  float along = Clamp01(InverseLerp(startTime, endTime, splineTime));
  // Round a loop, the end of the span is its start.
  if (spline && spline->Loop) along = Repeat(along, 1);
  return valueCurve.Evaluate(along);
}

}  // namespace kivo
