#include "engine/web/web_request.h"

#include "engine/web/local_routes.h"
#include "engine/web/transport.h"

namespace kivo {

struct WebRequest::State {
  ~State() { transfer->Cancel(); }

  std::shared_ptr<Transfer> transfer = std::make_shared<Transfer>();
  HttpResponse response;
  bool asked = false;
  bool done = false;
};

WebRequest::WebRequest(const HttpRequest& request) : state_(std::make_shared<State>()) {
  if (std::optional<HttpResponse> answer = LocalRoutes::Answer(request)) {
    state_->transfer->Finish(std::move(*answer));
  } else {
    SendOverNetwork(request, state_->transfer);
  }
}

WebRequest WebRequest::Get(std::string url, HttpHeaders headers) {
  return WebRequest({.url = std::move(url), .headers = std::move(headers)});
}

WebRequest WebRequest::Post(std::string url, std::string body, HttpHeaders headers) {
  return WebRequest({.url = std::move(url), .headers = std::move(headers), .body = std::move(body)});
}

bool WebRequest::IsDone() const {
  State& state = *state_;
  if (std::exchange(state.asked, true) && !state.done && state.transfer->IsFinished()) {
    state.done = true;
    state.response = state.transfer->TakeResponse();
    if (state.response.status >= 400 && state.response.error.empty()) state.response.error = state.response.status_line;
  }
  return state.done;
}

void WebRequest::Cancel() {
  if (std::exchange(state_->done, true)) return;
  state_->transfer->Cancel();
  state_->response.error = "Request cancelled";
}

const HttpResponse& WebRequest::Response() const { return state_->response; }

}  // namespace kivo
