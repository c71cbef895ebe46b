#pragma once

#include <string_view>

namespace kivo::gl {

/// The one vertex and the one fragment shader from which every program is made by switches (see `Shader::Feature`).
extern const std::string_view kVertexSource;
extern const std::string_view kFragmentSource;

}  // namespace kivo::gl
