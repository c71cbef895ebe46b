#pragma once

namespace kivo {

class Window;

/// Steps the launched game at its own pace and shows it in the window, until either wants to end.
void RunGameLoop(Window& window);

}  // namespace kivo
