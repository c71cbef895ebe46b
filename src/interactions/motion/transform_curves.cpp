/*
 * Plays up to four curves on one object, all read at the same time t, which runs from 0 to 1 and
 * starts again whenever the component is enabled. Channels that are switched off leave their value
 * alone.
 */
#include "interactions/motion/transform_curves.h"

#include "engine/data/register.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"

namespace kivo {

REGISTER_COMPONENT(TransformCurves, Component, Speed, UseRotationZ, RotationZ, UseScaleX, ScaleX, UseScaleY, ScaleY,
                   UseAlpha, Alpha);

void TransformCurves::Awake() { MyRenderer = GetComponent<MeshRenderer>(); }

void TransformCurves::LateUpdate() {
  const Ref<GameObject> object = GetObject();
  if (UseRotationZ) object->SetLocalEulerAngles(object->LocalEulerAngles().WithZ(RotationZ.Evaluate(t)));
  if (UseScaleX) object->SetLocalScale(object->LocalScale().WithX(ScaleX.Evaluate(t)));
  if (UseScaleY) object->SetLocalScale(object->LocalScale().WithY(ScaleY.Evaluate(t)));
  if (UseAlpha && MyRenderer) {
    const Ref<Material> material = MyRenderer->OwnMaterial();
    material->SetMainColor(material->MainColor().WithAlpha(Alpha.Evaluate(t)));
  }
  // Advanced after the curves are read, so the first frame shows them at 0.
  t += Time::Delta() * Speed;
  // The excess is dropped, not carried over: 1.02 becomes 0.
  if (t > 1) t = 0;
}

}  // namespace kivo
