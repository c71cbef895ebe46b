/*
 * Puts a downloaded picture on the start screen as a button that leads to the news scene. The
 * fetcher reads the service's settings, copies the template, hides the copy, downloads the picture
 * and only then shows and sizes the button. The picture has to be on the material before
 * `SetUpForSize`, which takes the proportions from it and sets `isInitiated`, the flag `Update`
 * waits for. From there the touch handlers merely choose a target scale, and `Update` moves the
 * holder towards it frame by frame. A tap hands `LoadZellMix` to the loading manager as the
 * transition's work.
 */
#include "analytics/promo/zell_mix.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include "analytics/growtool/facade.h"
#include "analytics/news/pobi_news_callback.h"
#include "core/audio/audio_manager.h"
#include "core/audio/audio_params.h"
#include "core/resource_packages/resource_package_general.h"
#include "engine/animation/animation.h"
#include "engine/base/json_fields.h"
#include "engine/base/strings.h"
#include "engine/data/register.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/storage/settings.h"
#include "engine/web/web_request.h"
#include "frontend/buttons/play_button.h"
#include "frontend/parade/start_screen_characters.h"
#include "host/services/service_settings.h"
#include "online/connectivity/continuous_online_check.h"
#include "scenes/loading/loading_manager.h"
#include "scenes/registry/playset_app.h"
#include "scenes/registry/playset_plugin.h"
#include "scenes/registry/playset_scene.h"
#include "world/touch/touch_input_parser.h"

namespace kivo {

REGISTER_COMPONENT(ZellMixButton, ComponentContainer, buttonAnimationClip);
REGISTER_COMPONENT(ZellMixSettingsFetcher, Behaviour, buttonTemplate);

namespace {

// Shares of the remaining distance per second, not units: at 12 a frame of 0.02 seconds covers
// 0.24 of what is left. Shrinking uses the larger value, so the button settles back faster than it
// swells.
constexpr float kLargerSpeed = 12;
constexpr float kSmallerSpeed = 6;
constexpr float kMediumHeight = 6.4f;
constexpr float kSmallHeight = 4.4f;
constexpr float kReleaseAnimationSpeed = 1.5f;

/// The text form of a JSON value, without its double quotes.
std::string Unquoted(const nlohmann::json& value) { return ReplaceAll(value.dump(), "\"", ""); }

}  // namespace

// The fetcher.

bool ZellMixSettingsFetcher::ZellMixEnabledInBuild() { return ContinuousOnlineCheck::HasOnlineSupport(); }

bool ZellMixSettingsFetcher::ZellMixEnabledInSettings() {
  // A key that was never stored counts as enabled; only a stored 0 switches the promotion off.
  return ContinuousOnlineCheck::HasOnlineSupport() &&
         (!Settings::HasKey(kEnabledKey) || Settings::GetInt(kEnabledKey) != 0);
}

std::string ZellMixSettingsFetcher::SettingsAddress() {
  return ServiceSettings::Current().CrossPromotion + kSettingsPath;
}

bool ZellMixSettingsFetcher::IsValidPictureAddress(const std::string& address) {
  for (const std::string_view scheme : {"http://", "https://"}) {
    if (!address.starts_with(scheme)) continue;
    const std::string_view rest = std::string_view(address).substr(scheme.size());
    // The host ends at the first slash, question mark or hash. When there is none, `end` is `npos`
    // and `substr` takes the whole rest.
    const size_t end = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, end);
    // Returning inside the loop is enough, since no address starts with both schemes. The
    // comparison is case-sensitive, so a scheme in capitals is refused.
    return !host.empty() && host.find_first_of(" \t\n") == std::string_view::npos;
  }
  return false;
}

void ZellMixSettingsFetcher::Start() {
  if (ContinuousOnlineCheck::HasOnlineSupport() && ZellMixEnabledInSettings()) {
    StartRoutine(LoadZellMixSettingsAsync());
  } else {
    // Without the promotion the fetcher's whole object goes, not just this component.
    Destroy(GetObject());
  }
}

// Runs across two downloads. Each early return leaves either no button at all or a copy that is
// still inactive, so a failure shows the player nothing.
Routine ZellMixSettingsFetcher::LoadZellMixSettingsAsync() {
  std::optional<WebRequest> settings = WebRequest::Get(SettingsAddress());
  co_await *settings;
  if (settings->Failed()) {
    Log::Warning("Failed to download Zell MIX settings with error {}", settings->Error());
    co_return;
  }
  PromotionButtonSettings read;
  try {
    // `parse` throws on malformed text, which the handler below catches. Valid JSON that is no
    // object is replaced by an empty one, so each field then reads as missing.
    const nlohmann::json json = nlohmann::json::parse(settings->Text());
    // Whatever a key holds is taken as its text; a missing one reads "null".
    FieldsFromJson(json.is_object() ? json : nlohmann::json::object(), read, PromotionButtonSettings::kKeys,
                   [](const char*, const nlohmann::json* found, std::string& value) {
                     // The text "Large" is dumped with its quotes and loses them here, while a
                     // number 3 becomes "3". A missing picture address turns into "null", which
                     // has no scheme and is refused further down.
                     value = Unquoted(found ? *found : nlohmann::json());
                     return true;
                   });
  } catch (const std::exception& failure) {
    Log::Warning("Failed to parse Zell MIx www.text with exception {}", failure.what());
    co_return;
  }
  settings.reset();
  // A reference into `read`, which lives in the routine's own frame and so stays valid over the
  // second wait.
  const std::string& address = read.icon_image;
  const std::string sizeName = ToLower(read.icon_size);
  if (!buttonTemplate) co_return;
  const Ref<GameObject> copy = Instantiate(buttonTemplate->GetObject());
  button = copy->GetComponent<ZellMixButton>();
  // Hidden before the next wait, so that the template's own look does not show while the picture
  // is on its way.
  copy->SetActive(false);
  if (!IsValidPictureAddress(address)) {
    Log::Error("Image url {} is not valid", address);
    co_return;
  }
  std::optional<WebRequest> picture = WebRequest::Get(address);
  co_await *picture;
  if (picture->Failed()) {
    Log::Warning("Failed to download image with error {}", picture->Error());
    co_return;
  }
  // What is no picture is a failed download: the button stays hidden.
  const Ref<Texture> texture = Texture::Decode(std::string_view(picture->Text()));
  picture.reset();
  if (!texture) {
    Log::Warning("Failed to download image with error {}", "the answer is no picture");
    co_return;
  }
  // With bilinear filtering, a repeating texture would blend the opposite edge into the border of
  // the picture; clamping prevents that.
  texture->Wrap = TextureWrap::Clamp;
  texture->Filter = TextureFilter::Bilinear;
  if (!button) co_return;
  if (const Ref<MeshRenderer> renderer = button->GetComponent<MeshRenderer>()) {
    // `SetUpForSize` reads width and height back from this same material.
    renderer->OwnMaterial()->SetMainTexture(texture);
  }
  copy->SetActive(true);
  if (sizeName == "small") {
    button->SetUpForSize(ZellMixButton::Size::Small);
  } else if (sizeName == "medium") {
    button->SetUpForSize(ZellMixButton::Size::Medium);
  } else if (sizeName == "large") {
    button->SetUpForSize(ZellMixButton::Size::Large);
  } else {
    // The button is already active here. It keeps the template's place and scale, and as
    // `isInitiated` stays false it neither slides nor swells.
    Log::Error("Faulty Zell Mix image size setting: {}", sizeName);
  }
}

// The button.

void ZellMixButton::Awake() {
  ComponentContainer::Awake();
  DepthSorting.OverrideAddToBaseDepthHandlers();
  DepthSorting.Sort();
}

void ZellMixButton::OnEnable() {
  touchInputParser = GetComponent<TouchInputParser>();
  if (!touchInputParser) return;
  Subscribed.To(touchInputParser->OnPick, this, &ZellMixButton::OnPick);
  Subscribed.To(touchInputParser->OnMove, this, &ZellMixButton::OnMove);
  Subscribed.To(touchInputParser->OnRelease, this, &ZellMixButton::OnRelease);
}

// Fits the button to the main camera's view and prepares the slide. It hangs the button under a
// new holder, scales it to the picture's proportions, then derives the start and end of the slide
// from the rendered width. Without a main camera it returns early and `isInitiated` stays false.
void ZellMixButton::SetUpForSize(Size size) {
  const Ref<MeshRenderer> renderer = GetComponent<MeshRenderer>();
  const Ref<Texture> texture = renderer ? renderer->OwnMaterial()->MainTexture() : nullptr;
  // Without a texture both sides are 1, which gives a square button.
  const float w = texture ? static_cast<float>(texture->Width()) : 1;
  const float h = texture ? static_cast<float>(texture->Height()) : 1;
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  const Vector3 corner = camera->ViewportToWorldPoint(Vector3(0, 1, 0));
  const Ref<GameObject> holder = GameObject::Create("ZellMixHolder");
  // The holder stands at the view's top left corner, so scaling it swells the button from that
  // corner while the button's own local scale keeps its size.
  holder->SetPosition(Vector3(corner.x, corner.y, GetObject()->Position().z));
  GetObject()->SetParent(holder);
  scaleObject = holder;
  const Ref<Animation> player = holder->AddComponent<Animation>();
  if (buttonAnimationClip) player->Clips[ON_RELEASE_ANIMATION] = buttonAnimationClip;
  player->SetSpeed(ON_RELEASE_ANIMATION, kReleaseAnimationSpeed);
  const Ref<GameObject> object = GetObject();
  // A function rather than a value, because the bounds change with the scaling below and must be
  // measured after it.
  const auto rendered = [&] { return renderer ? renderer->GetBounds().size : Vector3(1, 1, 0); };
  switch (size) {
    case Size::Large: {
      // The orthographic size is half the view's height: at 5 the button is 10 high, and a picture
      // of 512 by 1024 makes it 5 wide.
      const float height = 2 * camera->OrthographicSize;
      object->SetLocalScale(Vector3(w / h * height, height, object->LocalScale().z));
      object->SetPosition(object->Position().WithY(camera->ViewportToWorldPoint(Vector3(0, 0.5f, 0)).y));
      pushScaleMod = PUSH_SCALE_MOD_LARGE;
      break;
    }
    case Size::Medium:
    case Size::Small: {
      const float height = size == Size::Medium ? kMediumHeight : kSmallHeight;
      object->SetLocalScale(Vector3(w / h * height, height, object->LocalScale().z));
      // Half the height below the corner puts the top edge on the view's upper border, for a mesh
      // centred on its position.
      object->SetPosition(object->Position().WithY(corner.y - rendered().y / 2));
      break;
    }
  }
  // For a centred mesh this is just out of sight. With the corner at -8 and a width of 5 the slide
  // runs from -10.5 to -5.5, where the left edge meets the border.
  object->SetPosition(object->Position().WithX(corner.x - rendered().x / 2));
  startPosition = object->Position().x;
  originalScale = targetScale = holder->LocalScale();
  pushedScale = Vector3(originalScale.x * pushScaleMod, originalScale.y * pushScaleMod, originalScale.z);
  isInitiated = true;
  targetPositionX = corner.x + rendered().x / 2;
  timeFullyInstantiated = Time::Now();
}

void ZellMixButton::Update() {
  // The slide's clock stands still until the scene has loaded completely, so the player sees the
  // slide from its beginning.
  if (!isInitiated || !LoadingManager::HasCompletelyLoadedScene) return;
  if (currentLerpTime < LERP_TIME) {
    // Capped so that the last step lands exactly on the target: 0.24 plus 0.02 becomes 0.25, a
    // share of 1.
    currentLerpTime = std::min(currentLerpTime + Time::Delta(), LERP_TIME);
    GetObject()->SetPosition(
        GetObject()->Position().WithX(Lerp(startPosition, targetPositionX, currentLerpTime / LERP_TIME)));
  }
  if (!scaleObject) return;
  const Vector3 scale = scaleObject->LocalScale();
  const float speed = scale.x > targetScale.x ? kLargerSpeed : kSmallerSpeed;
  // Capped at 1 so that a slow frame cannot overshoot: 0.1 seconds at speed 12 would otherwise
  // give 1.2.
  const float t = std::min(1.0f, speed * Time::Delta());
  scaleObject->SetLocalScale(Vector3(Lerp(scale.x, targetScale.x, t), Lerp(scale.y, targetScale.y, t), 1));
}

void ZellMixButton::OnPick(const VTouch& /*touch*/, bool /*insideTouchArea*/) { targetScale = pushedScale; }

void ZellMixButton::OnMove(const VTouch& /*touch*/, bool insideTouchArea) {
  // Once the finger has left, the touch is lost for good: sliding back in does not swell the
  // button again, and the release is not taken as a tap. `OnRelease` clears the flag for the next
  // touch.
  if (insideTouchArea || lostTouch) return;
  lostTouch = true;
  targetScale = originalScale;
}

void ZellMixButton::OnRelease(const VTouch& /*touch*/, bool insideTouchArea) {
  if (!insideTouchArea || lostTouch) {
    lostTouch = false;
    targetScale = originalScale;
    return;
  }
  // A button shown without its set-up has no holder to animate: the rest of the tap goes on all the same.
  if (scaleObject) {
    if (const Ref<Animation> player = scaleObject->GetComponent<Animation>()) player->Play(ON_RELEASE_ANIMATION);
  }
  if (const Ref<ResourcePackageGeneral> package = ResourcePackageGeneral::Instance()) {
    AudioManager::Play(AudioParams::Create(package->Sfx_GUIButtonBack), false, false);
  }
  LoadingManager::Transition(LoadZellMix());
  KivoGrowTool::Facade::HideGUI(true);
  if (const Ref<PlayButton> play = PlayButton::GetInstance()) {
    play->SetAsPressed();
    // Stops what the play button still had running, so that it does not go on beside this
    // transition.
    play->StopAllRoutines();
  } else {
    Log::Error("Could not find PlayButton");
  }
}

// Static and free of members, so the routine does not depend on the button while the transition
// runs. The page's address is set before the news scene loads because that scene opens it in its
// `Start`. Without a web view scene nothing is loaded.
Routine ZellMixButton::LoadZellMix() {
  if (const Ref<StartScreenCharacters> characters = FindInScene<StartScreenCharacters>())
    characters->ReturnCharacters();
  if (const PlaysetApp* app = PlaysetPlugin::GetCurrentApp()) PobiNewsCallback::WebViewURL = app->GetZellMixUrl();
  if (const PlaysetScene* news = PlaysetPlugin::GetWebViewScene()) {
    LoadingManager::Load(std::filesystem::path(news->Title()).stem().string());
  }
  co_return;
}

}  // namespace kivo
