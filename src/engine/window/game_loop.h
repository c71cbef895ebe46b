#pragma once

#include <functional>

namespace kivo {

class Window;

/// Steps the launched game at its own pace and shows it in the window, until either wants to end, or `go_on` says
/// false; it is asked before every turn, woken or not.
void RunGameLoop(Window& window, const std::function<bool()>& go_on = nullptr);

}  // namespace kivo
