#pragma once

#include <memory>
#include <string>

#include "engine/scene/routine.h"
#include "engine/web/http.h"

namespace kivo {

/// A request under way. Poll it once a frame or `co_await` it; it is cancelled when its last copy goes.
class WebRequest {
 public:
  explicit WebRequest(const HttpRequest& request);
  static WebRequest Get(std::string url, HttpHeaders headers = {});
  static WebRequest Post(std::string url, std::string body, HttpHeaders headers = {});

  /// Never true the first time it is asked, so that callers meet the same order of events with every kind of server.
  bool IsDone() const;
  /// Ends it at once with an error; harmless when it is done.
  void Cancel();

  /// Empty until it is done.
  const HttpResponse& Response() const;
  const std::string& Text() const { return Response().Body; }
  const std::string& Error() const { return Response().Error; }
  bool Failed() const { return !Error().empty(); }

  /// In a routine, `co_await request;` goes on in the frame in which it is done.
  RoutineWait operator co_await() const {
    return {RoutineWait::Kind::Condition, 0,
            [](const void* self) { return static_cast<const WebRequest*>(self)->IsDone(); }, this};
  }

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace kivo
