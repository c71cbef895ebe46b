/*
 * Gives local and network requests the same behaviour. The constructor tries the local routes
 * first and the network second; either way the answer lands in a `Transfer`. `IsDone` moves it
 * from there into the state that all copies share, so an answer that has arrived stays invisible
 * until a poll fetches it.
 */
#include "engine/web/web_request.h"

#include "engine/web/local_routes.h"
#include "engine/web/transport.h"

namespace kivo {

struct WebRequest::State {
  // The network's thread shares the transfer and may outlive this state, so it is told to stop.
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
  return WebRequest({.Url = std::move(url), .Headers = std::move(headers)});
}

WebRequest WebRequest::Post(std::string url, std::string body, HttpHeaders headers) {
  return WebRequest({.Url = std::move(url), .Headers = std::move(headers), .Body = std::move(body)});
}

bool WebRequest::IsDone() const {
  State& state = *state_;
  // The exchange comes first, so the first call only records that it was asked.
  if (std::exchange(state.asked, true) && !state.done && state.transfer->IsFinished()) {
    state.done = true;
    state.response = state.transfer->TakeResponse();
    if (state.response.Status >= 400 && state.response.Error.empty()) state.response.Error = state.response.StatusLine;
  }
  return state.done;
}

void WebRequest::Cancel() {
  // Being done also keeps `IsDone` from replacing the error with a late answer.
  if (std::exchange(state_->done, true)) return;
  state_->transfer->Cancel();
  state_->response.Error = "Request cancelled";
}

const HttpResponse& WebRequest::Response() const { return state_->response; }

}  // namespace kivo
