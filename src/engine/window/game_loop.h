#pragma once

#include <functional>

namespace kivo {

class Window;

/// Shows the first scene's plain colour at once, as a window that is only cleared can: the picture with samples, its
/// resolve and its copy, which the driver makes ready on first use, come with the first step. RunGameLoop starts so.
void ShowFirstPicture(Window& window);

/// Steps the launched game at its own pace and shows it in the window, until either wants to end, or `go_on` says
/// false; it is asked before every turn, woken or not.
void RunGameLoop(Window& window, const std::function<bool()>& go_on = nullptr);

}  // namespace kivo
