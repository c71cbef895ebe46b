/*
 * Downloads a picture, shows it on a mesh fitted to its view, and frees the textures it made. Load
 * starts LoadURLAsync, which shows the loader in place of the image, waits for the download,
 * decodes it and passes the texture to SetOwnTexture. The address must be set before Load is
 * called.
 */
#include "online/web/web_image.h"

#include "analytics/promo/zell_mix.h"
#include "engine/data/register.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/web/web_request.h"
#include "uikit/toolkit/kivo_view.h"
#include "world/collision/collision_area.h"

namespace kivo {

REGISTER_COMPONENT(WebImage, Behaviour, view, image, loader, urlToLoad);

StartedRoutine WebImage::Load() { return StartRoutine(LoadURLAsync()); }

Routine WebImage::LoadURLAsync() {
  imageRenderer = image ? image->GetComponent<MeshRenderer>() : nullptr;
  if (loader) loader->SetActive(true);
  if (image) image->SetActive(false);
  if (!ZellMixSettingsFetcher::IsValidPictureAddress(urlToLoad)) {
    Log::Error("Web image url {} is not valid", urlToLoad);
    co_return;
  }
  // Released when the routine ends or is stopped.
  std::optional<WebRequest> request = WebRequest::Get(urlToLoad);
  co_await *request;
  // Used on each way out after the download, so a failure brings the image back with the picture
  // it had.
  const auto finish = [this] {
    if (loader) loader->SetActive(false);
    if (image) image->SetActive(true);
  };
  if (request->Failed()) {
    Log::Warning("Failed to download with error {}", request->Error());
    finish();
    co_return;
  }
  const Ref<Texture> texture = Texture::Decode(std::string_view(request->Text()));
  request.reset();
  if (!texture || !imageRenderer) {
    Log::Error("Failed reading texture from WWW response, with error:{}",
               texture ? "the image has no mesh renderer" : "the answer is no picture");
    finish();
    co_return;
  }
  SetOwnTexture(texture);
  // Fitted into the view without distortion.
  if (view && view->rect && image) {
    // The tighter side decides. In a 3 by 3 view a 400 by 200 picture has ratio 2, above 1, and
    // becomes 3 by 1.5; a 200 by 400 one becomes 1.5 by 3.
    const float ratio = static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
    const float w = view->rect->BoxTestRect.Size.x;
    const float h = view->rect->BoxTestRect.Size.y;
    const float z = image->LocalScale().z;
    image->SetLocalScale(ratio > w / h ? Vector3(w, w / ratio, z) : Vector3(h * ratio, h, z));
  }
  finish();
}

void WebImage::SetOwnTexture(const Ref<Texture>& texture) {
  // Only what this component made is freed: never the template's own picture.
  const Ref<Texture> replaced = std::exchange(ownTexture, texture);
  imageRenderer->OwnMaterial()->SetMainTexture(texture);
  // Freed only once the material shows the new texture, so it never points at a destroyed one.
  if (replaced) DestroyImmediate(replaced);
}

void WebImage::OnDestroy() {
  if (!ownTexture) return;
  // Cleared only while it still shows this component's texture; a picture set by others stays.
  if (imageRenderer && imageRenderer->OwnMaterial()->MainTexture() == ownTexture)
    imageRenderer->OwnMaterial()->SetMainTexture(nullptr);
  DestroyImmediate(ownTexture);
  ownTexture = nullptr;
}

}  // namespace kivo
