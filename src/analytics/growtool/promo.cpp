/*
 * Readies the promo tile in two steps, first its picture and then its page, by asking Native once
 * a frame until it reports ready or an error. State guards the run: Load starts only from Unknown,
 * the routine moves it to Loading and then to Complete or Error, and Clear brings it back. A
 * finished run raises either OnComplete or OnError, and a failing step leaves its text in Error.
 * The picture's address comes from what Service has loaded, while Native shows and hides the tile.
 */
#include "analytics/growtool/promo.h"

#include "analytics/growtool/controller.h"
#include "analytics/growtool/native.h"
#include "analytics/growtool/service.h"
#include "engine/data/made_by_code.h"
#include "engine/data/register.h"
#include "engine/storage/settings.h"

namespace kivo {

REGISTER_COMPONENT(KivoGrowTool::Promo, Behaviour);
REGISTER_MADE_BY_CODE(KivoGrowTool::Promo);
REGISTER_STATE(KivoGrowTool::Promo, State);

}  // namespace kivo

namespace kivo::KivoGrowTool {

// The default of 1 keeps the promotion on for a player who has never touched the switch.
bool Promo::IsEnabled() { return kivo::Settings::GetInt(PromoPrefsKey, 1) != 0; }

std::optional<std::string> Promo::ImageUrl() const {
  Controller* controller = Controller::Instance();
  if (!controller || !controller->Service().PromoData) return std::nullopt;
  return controller->Service().PromoData->ImageUrl;
}

// After Complete or Error a further call does nothing; Clear has to come first to load again.
void Promo::Load() {
  if (State == PromoState::Unknown) StartRoutine(LoadAsync());
}

void Promo::Clear() {
  if (Controller* controller = Controller::Instance()) controller->Native().HidePromoTile(false);
  // The routines stop before the reset, so that a load still waiting cannot write State or Error
  // afterwards.
  StopAllRoutines();
  Error.reset();
  State = PromoState::Unknown;
}

void Promo::TurnContentOn(bool /*animated*/) {
  if (Controller* controller = Controller::Instance()) controller->Native().ShowPromoTile();
}

void Promo::TurnContentOff(bool animated) {
  if (Controller* controller = Controller::Instance()) controller->Native().HidePromoTile(animated);
}

Routine Promo::LoadAsync() {
  State = PromoState::Loading;
  if (State != PromoState::Error) co_await LoadImageAsync();
  if (State != PromoState::Error) co_await LoadWebViewAsync();
  if (State == PromoState::Error) {
    OnError(this, std::nullopt);
    co_return;
  }
  State = PromoState::Complete;
  OnComplete(this, std::nullopt);
}

Routine Promo::LoadImageAsync() {
  Controller* controller = Controller::Instance();
  if (!controller) co_return;
  const Ref<Native> native = &controller->Native();
  while (native) {
    native->PreLoadPromoTile();
    // The error is looked at before readiness: PreLoadPromoTile sets PromoTileReady in this same
    // pass, so the other order would hide an error.
    if (native->PromoTileError && !native->PromoTileError->empty()) {
      Error = native->PromoTileError;
      State = PromoState::Error;
      co_return;
    }
    if (native->PromoTileReady) co_return;
    co_await NextFrame();
  }
}

Routine Promo::LoadWebViewAsync() {
  Controller* controller = Controller::Instance();
  if (!controller) co_return;
  const Ref<Native> native = &controller->Native();
  while (native) {
    native->PreLoadPromoWebView();
    if (native->PromoWebViewError && !native->PromoWebViewError->empty()) {
      Error = native->PromoWebViewError;
      State = PromoState::Error;
      co_return;
    }
    if (native->PromoWebViewReady || !native->PromoWebViewSupported()) co_return;
    co_await NextFrame();
  }
}

}  // namespace kivo::KivoGrowTool
