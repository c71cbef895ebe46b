#pragma once

#include <string>

#include <functional>

#include "engine/scene/behaviour.h"
#include "scenes/loading/loading_manager.h"

namespace kivo {

/// The news scene: opens the maker's page in the host's web view and follows what the page sends back. It can send
/// the player to a place at a camera position, say that it opened another app, or close; closed without a message,
/// the game goes back to the start screen.
class PobiNewsCallback : public Behaviour {
 public:
  static inline std::string WebViewURL;
  static constexpr const char* ON_CLOSE_WEB_VIEW_MESSAGE = "none";

  std::string pobiNewsMessage = ON_CLOSE_WEB_VIEW_MESSAGE;

  void PobiNewsMessage(const std::string& message);
  void OnWebViewDidDisappear();
  static Routine LoadLevel(std::string sceneName);
  /// Whether a transition has begun; no message or closing starts another after it.
  bool TransitionStarted() const { return transitionStarted; }
  /// Starts the faded transition to a scene; tests may watch it.
  static inline std::function<void(const std::string&)> StartTransition = [](const std::string& sceneName) {
    LoadingManager::Transition(LoadLevel(sceneName));
  };

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  Routine WaitForWebNavigation();
  void BackToStart(const std::string& startScene);
  void BeginTransition(const std::string& sceneName);

  bool transitionStarted = false;
};

/// The news scene's way back to the start screen, which stays when the page has opened another app.
class NewsBackButton : public Behaviour {
 protected:
  void OnEnable() override;

 private:
  void Released(const struct VTouch& touch, bool insideTouchArea);
};

}  // namespace kivo
