/*
 * Turns a set of feature bits and an optional material into a linked OpenGL program. The fragment
 * source is built as text, and that text identifies the program: its hash answers IsMadeFrom, and
 * its digest decides whether a stored binary still fits. The constructor tries the stored binary
 * first, and otherwise compiles both stages, links them and stores the result. The context has to
 * be current from the constructor to the destructor.
 */
#include "engine/render/gl/gl_program.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>

#include "engine/core/crypto.h"
#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/storage/files.h"

namespace Brackenhold::inline Engine {
namespace {

// The locations follow the order in which DescribeVertex enables them. Positions are in pixels of
// the target: x = 200 of 800 becomes 200 / 800 * 2 - 1 = -0.5. A flat value comes from one vertex
// of each triangle, so a quad's corners must agree on it.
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

// Colours are premultiplied by alpha, as the surface's blending expects, so coverage scales all
// four channels. With a sharpness of 1, coverage is 0.5 on the edge, 1 half a pixel inside and 0
// half a pixel outside. The lip lies below the face: with a half height of 20 and a depth of 4,
// the face spans -16 to 20 and the lip shows from -20 to -16. GlSurface leaves uTexture unset, so
// it reads unit 0, the picture's.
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
  // Indexed by the property variant's alternative, so the order here must match the variant's.
  constexpr std::array kTypeOfValue{"float", "vec2", "vec4", "sampler2D"};
  std::string code = "uniform float _Time;\n";
  for (const auto& [name, value] : material.GetProperties()) {
    code += fmt::format("uniform {} {};\n", kTypeOfValue.at(value.index()), name);
  }
  // The uniforms come first because GLSL needs a name declared before its use.
  return code + material.Code();
}

std::string FragmentSource(std::uint8_t features, const Material* material) {
  // The material's code precedes the shared shader, whose main calls its Shade. Both are passed as
  // arguments, so fmt does not parse their braces. A feature prints as its bit or 0, and #if takes
  // any nonzero value as true.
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
  // Only marks the shader: it lives on while it is attached to the program.
  glDeleteShader(shader);
  return message.data();
}

// Serves both ways of making a program, since glProgramBinary sets the link status too. A stage
// that failed to compile also shows up here, as the link then fails.
bool IsLinked(GLuint program) {
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  return linked != 0;
}

// A program once linked is kept as the driver's own binary in the data folder, and later runs load it: a driver that
// draws on the processor then never starts its shader compiler, whose state it would keep for the whole run (some
// 6 MB). A file holds the digest of the driver and the sources it was made from, the binary's format and the binary.
// One the driver refuses (damaged, or of another driver or source) is replaced by a program compiled afresh.

constexpr std::size_t kDigestBytes = 32;
constexpr std::size_t kHeaderBytes = kDigestBytes + sizeof(GLenum);

bool CanKeepBinaries() {
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  return formats > 0 && Files::HasDataFolder();
}

// The features and the material's code are already part of the fragment source. Sha256 has to give
// 32 raw bytes, not hex digits, to fit the header.
std::string Digest(const std::string& fragment) { return Sha256(GlDriverName() + '\n' + kVertexShader + fragment); }

/// One file for each program, so that a new source replaces its old binary.
Path BinaryFile(std::uint8_t features, const Material* material) {
  // Hashing gives a valid file name whatever the material is called. Materials of one name and the
  // same features share a file, and the digest inside tells them apart.
  const std::string name = fmt::format("{}:{}", features, material ? material->Name() : "");
  return Files::DataFolder() / "programs" / (Sha256Hex(name).substr(0, 16) + ".bin");
}

bool LoadBinary(GLuint program, const Path& file, const std::string& digest) {
  const std::optional<std::string> bytes = Files::TryRead(file);
  // The size is checked first, so that the format can be read and at least one byte of binary
  // follows it.
  if (!bytes || bytes->size() <= kHeaderBytes || bytes->compare(0, kDigestBytes, digest) != 0) return false;
  GLenum format = 0;
  std::memcpy(&format, bytes->data() + kDigestBytes, sizeof(format));
  glProgramBinary(program, format, bytes->data() + kHeaderBytes, static_cast<GLsizei>(bytes->size() - kHeaderBytes));
  return IsLinked(program);
}

void SaveBinary(GLuint program, const Path& file, const std::string& digest) {
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0) return;
  // Room for the whole file at once: a length of 1000 makes 32 + 4 + 1000 = 1036 bytes, and the
  // driver writes from byte 36.
  std::string bytes = digest + std::string(sizeof(GLenum) + static_cast<std::size_t>(length), '\0');
  GLenum format = 0;
  GLsizei written = 0;
  glGetProgramBinary(program, length, &written, &format, bytes.data() + kHeaderBytes);
  if (written <= 0) return;
  std::memcpy(bytes.data() + kDigestBytes, &format, sizeof(format));
  // LoadBinary takes the binary's length from the file's size, so unused bytes at the end must go.
  bytes.resize(kHeaderBytes + static_cast<std::size_t>(written));
  // A failed write costs only a compilation in a later run; the program itself is already linked.
  try {
    Files::Write(file, bytes);
  } catch (const std::filesystem::filesystem_error& error) {
    Log::Warning("The shader program's binary was not kept: {}", error.what());
  }
}

}  // namespace

std::string GlDriverName() {
  const auto said = [](GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return std::string(text ? text : "");
  };
  return said(GL_RENDERER) + '\n' + said(GL_VERSION);
}

GlProgram::GlProgram(std::uint8_t features, const Material* material) : _program(glCreateProgram()) {
  const std::string fragment = FragmentSource(features, material);
  _sourceHash = std::hash<std::string>()(fragment);
  const bool keeps = CanKeepBinaries();
  const Path file = keeps ? BinaryFile(features, material) : Path();
  const std::string digest = keeps ? Digest(fragment) : "";
  if (keeps) {
    if (LoadBinary(_program, file, digest)) return;
    // One that refused a binary is made anew, to be linked from its sources.
    glDeleteProgram(_program);
    _program = glCreateProgram();
    // Takes effect at the next link, so it has to come before glLinkProgram.
    glProgramParameteri(_program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  }
  _wasCompiled = true;
  std::string messages = Attach(_program, GL_VERTEX_SHADER, kVertexShader);
  messages += Attach(_program, GL_FRAGMENT_SHADER, fragment.c_str());
  glLinkProgram(_program);
  if (IsLinked(_program)) {
    if (keeps) SaveBinary(_program, file, digest);
    return;
  }
  // The destructor does not run for an object whose constructor throws.
  glDeleteProgram(_program);
  throw std::runtime_error(
      fmt::format("The shader of {} does not compile: {}", material ? material->Name() : "the engine", messages));
}

GlProgram::~GlProgram() { glDeleteProgram(_program); }

// Builds the source again and compares hashes. A property's changed value makes no difference, but
// a changed name or type does, as only those are in the text.
bool GlProgram::IsMadeFrom(std::uint8_t features, const Material* material) const {
  return std::hash<std::string>()(FragmentSource(features, material)) == _sourceHash;
}

void GlProgram::Use() const { glUseProgram(_program); }

int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

}  // namespace Brackenhold::inline Engine
