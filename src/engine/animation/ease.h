#pragma once

namespace kivo {

/// How a motion spends its time. Each family comes as in, out, and in-out.
enum class Ease {
  Linear,
  // clang-format off
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  // clang-format on
};

/// Makes the back easings go a tenth too far.
inline constexpr float kDefaultOvershoot = 1.70158f;

/// The progress at time `t`: exactly 0 up to 0, and exactly 1 from 1 on.
float Eased(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace kivo
