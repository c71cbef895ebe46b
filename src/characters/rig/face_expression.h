#pragma once

namespace kivo {

/// Each value is a frame of every part of a face. Also known as FaceAnimator::FaceExpressionEnum.
enum class FaceExpressionEnum { Neutral, Blink, Happy, Surprised, Sleepy, Sick, Angry };

}  // namespace kivo
