/*
 * Moves a mirror's camera against the main camera just before it renders, and flips objects whose
 * mirror is flipped. The starting position and the flipped projection are set up once, in Start.
 */
#include "render/mirror/mirror_camera.h"

#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/math/matrix.h"

namespace kivo {

REGISTER_COMPONENT(MirrorCamera, Behaviour, maxColor);
REGISTER_COMPONENT(NegateMirroring, Behaviour, mirrorTransform);

void MirrorCamera::Awake() {
  mirrorCamera = GetComponent<Camera>();
  if (mirrorCamera) mirrorCamera->BackgroundColor = maxColor;
}

void MirrorCamera::Start() {
  const Vector3 position = GetObject()->Position();
  startX = position.x;
  startY = position.y;
  // Applied once only, since a second negative scale would turn the picture back.
  if (mirrorCamera)
    mirrorCamera->SetProjectionMatrix(mirrorCamera->ProjectionMatrix() * Matrix4::Scale({kMirrorScaleX, 1, 1}));
}

void MirrorCamera::OnPreRender(Camera& camera) {
  // The call can come for another camera; without a camera of its own, no address matches and
  // nothing moves.
  if (&camera != mirrorCamera.Get()) return;
  const Ref<Camera> main = Camera::Main();
  if (!main) return;
  const Vector3 followed = main->GetObject()->Position();
  // Worked out from the start rather than added up, so no error builds up: from (2, 1), with the
  // main camera at (5, 3), it goes to (-3, 4).
  GetObject()->SetPosition({startX - followed.x, startY + followed.y, GetObject()->Position().z});
}

void NegateMirroring::OnValidate() {
  if (!mirrorTransform) Log::Error("MirrorTransform cannot be null!");
}

void NegateMirroring::Update() {
  if (!mirrorTransform) return;
  shouldBeNegative = mirrorTransform->LocalScale().x < 0;
  const float own = GetObject()->LocalScale().x;
  isNegative = own < 0;
  // Writes only when the signs differ, and then a whole unit scale, so another size is not kept
  // through a flip.
  if (shouldBeNegative && !isNegative) {
    GetObject()->SetLocalScale({-1, 1, 1});
  } else if (!shouldBeNegative && isNegative) {
    GetObject()->SetLocalScale({1, 1, 1});
  }
}

}  // namespace kivo
