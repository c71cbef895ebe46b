#pragma once

namespace kivo::gl {

/// A software driver generates code the first time that it is asked for each kind of drawing or copy: a frame that
/// asks for a new kind waits 20 to 90 ms for it. A copy out of a picture with samples is keyed on what it copies
/// (colour, or colour with depth and stencil) and on whether each side of the picture is a whole power of two, not
/// on its size. The screen's own copies are paid by the first pictures at launch; the still tiles (256 pixels across,
/// as high as the screen, copied with their depth and stencil) and pictures drawn into textures (powers of two on
/// both sides, as a mirror's) came due in the first place entered, after its first picture was shown.
///
/// This copies a picture of a few pixels of each of those kinds, so that the driver has their code before any place is
/// shown; the game loop calls it once, right after the first picture. It draws into pictures of its own, which it
/// deletes, and leaves every binding as it found it. It does nothing without a context.
void WarmUpCopies(int screen_height, int samples);

}  // namespace kivo::gl
