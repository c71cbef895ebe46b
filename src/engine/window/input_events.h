#pragma once

#include "engine/math/vector.h"

union SDL_Event;

namespace kivo {

/// Passes a mouse, finger, key or text event on to the game's input, and ignores any other.
void FeedInput(const SDL_Event& event, Vector2 window_size);

/// Makes the game's clipboard the desktop's.
void ConnectClipboard();

}  // namespace kivo
