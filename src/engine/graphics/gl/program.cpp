/*
 * Builds GL programs from one shader source, with a set of switches written in as defines, and
 * caches them by those switches. For compiles on a miss: both stages are attached and linked, then
 * the active uniforms are listed with their property ids for the painter to fill. Lighting and
 * skin are masked out of the key and set by Choose as uniform values, so they add no programs.
 * Compile and link failures throw with the driver's log.
 */
#include "engine/graphics/gl/program.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <unordered_map>
#include <utility>

#include "engine/graphics/gl/context.h"
#include "engine/graphics/gl/shader_sources.h"

namespace kivo::gl {
namespace {

constexpr int kLogLength = 2048;

/// The uniforms that every program may have, which are no properties, with where a program keeps their locations.
constexpr std::pair<int Program::*, const char*> kFixedUniforms[] = {{&Program::ObjectToWorld, "objectToWorld"},
                                                                     {&Program::WorldToClip, "worldToClip"},
                                                                     {&Program::LightSource, "lightSource"},
                                                                     {&Program::Skin, "skin"}};

void Attach(GLuint program, GLenum stage, std::string_view body, uint32_t features) {
  // GLSL wants the version line first. Every switch is defined, as 0 or 1 by its bit: features 5
  // sets the names at 0 and 2 to 1 and the rest to 0.
  std::string source = "#version 300 es\n";
  for (size_t bit = 0; bit < std::size(Shader::kFeatureNames); ++bit) {
    source += fmt::format("#define {} {}\n", Shader::kFeatureNames[bit], features >> bit & 1);
  }
  source += body;

  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  char log[kLogLength] = "";
  glGetShaderInfoLog(shader, kLogLength, nullptr, log);
  glAttachShader(program, shader);
  // Only marks the shader: GL keeps it until the program it is attached to lets go.
  glDeleteShader(shader);
  if (!compiled) throw Error(fmt::format("The shader with switches {:#x} does not compile: {}", features, log));
}

/// Names that start with an underscore are properties; the elements of "_Array[]" are "_Array0", "_Array1" and so on.
void FindUniforms(Program& program) {
  GLint count = 0;
  glGetProgramiv(program.Name, GL_ACTIVE_UNIFORMS, &count);
  int texture_unit = 0;
  for (int i = 0; i < count; ++i) {
    char text[64];
    GLint length = 0;
    GLenum type = 0;
    glGetActiveUniform(program.Name, i, sizeof(text), nullptr, &length, &type, text);
    const std::string_view name = text;
    if (!name.starts_with('_')) continue;

    const auto add = [&](std::string_view property, const char* uniform, Program::Type kind) {
      program.Uniforms.push_back({Shader::PropertyToId(property), glGetUniformLocation(program.Name, uniform), kind});
    };
    if (type == GL_SAMPLER_2D) {
      add(name, text, Program::Type::Texture);
      // Sampler units count up in list order, as SendValues expects. Setting one needs the program
      // in use, so Compile calls glUseProgram first.
      glUniform1i(program.Uniforms.back().Location, texture_unit++);
    } else if (length == 1) {
      add(name, text, type == GL_FLOAT ? Program::Type::Float : Program::Type::Vector);
    } else {
      // GL reports an array once, as "_Array[0]" with its length. A length of 3 gives properties
      // "_Array0" to "_Array2", each sent as a single float.
      const std::string_view stem = name.substr(0, name.find('['));
      for (int element = 0; element < length; ++element) {
        add(fmt::format("{}{}", stem, element), fmt::format("{}[{}]", stem, element).c_str(), Program::Type::Float);
      }
    }
  }
}

Program Compile(uint32_t features) {
  EnsureContext();
  Program program{.Name = glCreateProgram()};
  Attach(program.Name, GL_VERTEX_SHADER, kVertexSource, features);
  Attach(program.Name, GL_FRAGMENT_SHADER, kFragmentSource, features);
  glLinkProgram(program.Name);
  GLint linked = 0;
  glGetProgramiv(program.Name, GL_LINK_STATUS, &linked);
  if (!linked) {
    char log[kLogLength] = "";
    glGetProgramInfoLog(program.Name, kLogLength, nullptr, log);
    throw Error(fmt::format("The shader with switches {:#x} does not link: {}", features, log));
  }
  glUseProgram(program.Name);
  for (const auto& [location, uniform] : kFixedUniforms)
    program.*location = glGetUniformLocation(program.Name, uniform);
  FindUniforms(program);
  return program;
}

}  // namespace

Program& Program::For(uint32_t features) {
  static std::unordered_map<uint32_t, Program> programs;
  features &= ~kChosenPerDraw;
  const auto found = programs.find(features);
  // References into an unordered_map survive later insertions, so a painter may keep a pointer to
  // its program. If compiling throws, nothing is stored.
  return found != programs.end() ? found->second : programs.emplace(features, Compile(features)).first->second;
}

void Program::Choose(uint32_t features) {
  features &= kChosenPerDraw;
  // Zero at first, which matches the zero that linking gives every uniform.
  if (features == ChosenNow) return;
  ChosenNow = features;
  // Particle lighting wins when both lighting switches are set: the value is then 2, not 1. GL
  // ignores a location of -1.
  glUniform1i(LightSource, features & Shader::kParticleLit ? 2 : (features & Shader::kLit ? 1 : 0));
  glUniform1i(Skin, features & Shader::kSkin ? 1 : 0);
}

}  // namespace kivo::gl
