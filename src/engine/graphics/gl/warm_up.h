#pragma once

namespace kivo::gl {

/// A software driver generates code the first time that it is asked for each kind of drawing or copy: a frame that
/// asks for a new kind waits for it, 16 to 94 ms on a busy machine. A copy out of a picture with samples is keyed on
/// what it copies (colour, or colour with depth and stencil) and on whether each side of the picture is a whole power
/// of two, not on its size. The screen's own copies are paid by the first pictures at launch. The still tiles' (256
/// pixels across, as high as the screen, copied with their depth and stencil) came due in the first frames of the
/// first place entered, and a mirror's (a picture drawn into a texture, a power of two on each side) in the first
/// picture of its place.
///
/// This copies a picture of a few pixels of each of those kinds, so that the driver has their code before any place is
/// shown; the game loop calls it once, right after the first picture. It draws into pictures of its own, which it
/// deletes, and leaves every binding as it found it. It does nothing without a context, nor where the driver refuses
/// such a picture.
void WarmUpCopies(int screen_height, int samples);

}  // namespace kivo::gl
