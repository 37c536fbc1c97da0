#include "engine/render/gl/gl_program.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <array>
#include <stdexcept>

#include "engine/render/draw_list.h"

namespace Brackenhold::inline Engine {
namespace {

constexpr const char* kVertexShader = R"(#version 300 es
uniform vec2 uTargetSize;
layout(location = 0) in vec4 aPositionUv;
layout(location = 1) in vec4 aOffsetHalfSize;
layout(location = 2) in vec4 aRadii;
layout(location = 3) in vec4 aStyle;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aOutlineColor;
layout(location = 6) in vec4 aLipColor;
out vec2 vUv, vOffset;
out vec4 vColor;
flat out vec2 vHalfSize;
flat out vec4 vRadii, vStyle, vOutlineColor, vLipColor;

void main() {
  gl_Position = vec4(aPositionUv.xy / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
  vUv = aPositionUv.zw;
  vOffset = aOffsetHalfSize.xy;
  vHalfSize = aOffsetHalfSize.zw;
  vRadii = aRadii;
  vStyle = vec4(aStyle.xy, 1.0 / aStyle.z, aStyle.w);
  vColor = aColor;
  vOutlineColor = aOutlineColor;
  vLipColor = aLipColor;
}
)";

constexpr const char* kFragmentShader = R"(
uniform sampler2D uTexture, uMaskTexture;
uniform mat3x2 uToMask;
uniform vec4 uMaskRadii;
uniform vec3 uMaskHalfSizeAndScale;
uniform bool uMaskHasTexture;
in vec2 vUv, vOffset;
in vec4 vColor;
flat in vec2 vHalfSize;
// vStyle holds the outline's width, the lip's depth, the edge's sharpness and the quad's feature.
flat in vec4 vRadii, vStyle, vOutlineColor, vLipColor;
out vec4 oColor;

// Negative inside. Radii run clockwise from the top left.
float DistanceToBox(vec2 point, vec2 halfSize, vec4 radii) {
  vec2 side = point.x > 0.0 ? radii.yz : radii.xw;
  float radius = point.y > 0.0 ? side.x : side.y;
  vec2 corner = abs(point) - halfSize + radius;
  return length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - radius;
}

float Coverage(float away, float sharpness) { return clamp(0.5 - away * sharpness, 0.0, 1.0); }

vec4 RoundedColor() {
  vec2 lift = vec2(0.0, vStyle.y * 0.5);
  float toFace = DistanceToBox(vOffset - lift, vHalfSize - lift, vRadii);
  float whole = Coverage(DistanceToBox(vOffset, vHalfSize, vRadii), vStyle.z);
  float face = Coverage(toFace, vStyle.z);
  float fill = Coverage(toFace + vStyle.x, vStyle.z);
  return vColor * fill + vOutlineColor * (face - fill) + vLipColor * max(whole - face, 0.0);
}

float MaskCoverage() {
  vec2 point = uToMask * vec3(gl_FragCoord.xy, 1.0);
  vec2 halfSize = uMaskHalfSizeAndScale.xy;
  float coverage = Coverage(DistanceToBox(point, halfSize, uMaskRadii), uMaskHalfSizeAndScale.z);
  if (uMaskHasTexture) coverage *= texture(uMaskTexture, 0.5 + vec2(0.5, -0.5) * point / halfSize).a;
  return coverage;
}

void main() {
  vec4 color = vColor;
#if ROUNDED
  color = vStyle.w == 1.0 ? RoundedColor() : color;
#endif
#if TEXTURED
  vec4 texel = texture(uTexture, vUv);
  color = vStyle.w == 2.0 ? color * texel : color;
#endif
#if MATERIAL
  color = Shade(color, 0.5 + 0.5 * vOffset / vHalfSize);
#endif
#if MASKED
  color *= MaskCoverage();
#endif
  oColor = color;
}
)";

std::string MaterialCode(const Material& material) {
  constexpr std::array kTypeOfValue{"float", "vec2", "vec4", "sampler2D"};
  std::string code = "uniform float _Time;\n";
  for (const auto& [name, value] : material.GetProperties()) {
    code += fmt::format("uniform {} {};\n", kTypeOfValue.at(value.index()), name);
  }
  return code + material.Code();
}

std::string FragmentSource(std::uint8_t features, const Material* material) {
  return fmt::format(
      "#version 300 es\nprecision highp float;\n"
      "#define ROUNDED {}\n#define TEXTURED {}\n#define MASKED {}\n#define MATERIAL {:d}\n{}{}",
      features & kRounded, features & kTextured, features & kMasked, material != nullptr,
      material ? MaterialCode(*material) : "", kFragmentShader);
}

/// Returns what the compiler had to say.
std::string Attach(GLuint program, GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  std::array<char, 1024> message{};
  glGetShaderInfoLog(shader, message.size(), nullptr, message.data());
  glAttachShader(program, shader);
  glDeleteShader(shader);
  return message.data();
}

}  // namespace

GlProgram::GlProgram(std::uint8_t features, const Material* material) : _program(glCreateProgram()) {
  std::string messages = Attach(_program, GL_VERTEX_SHADER, kVertexShader);
  messages += Attach(_program, GL_FRAGMENT_SHADER, FragmentSource(features, material).c_str());
  glLinkProgram(_program);
  GLint linked = 0;
  glGetProgramiv(_program, GL_LINK_STATUS, &linked);
  if (linked) return;
  glDeleteProgram(_program);
  throw std::runtime_error(
      fmt::format("The shader of {} does not compile: {}", material ? material->Name() : "the engine", messages));
}

GlProgram::~GlProgram() { glDeleteProgram(_program); }

void GlProgram::Use() const { glUseProgram(_program); }

int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

}  // namespace Brackenhold::inline Engine
