#include "engine/render/gl/gl_textures.h"

#include <GLES3/gl3.h>

namespace Brackenhold::inline Engine {
namespace {

GLuint Upload(const Texture& texture) {
  const Image image = texture.Paint();
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Size().x, image.Size().y, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.Data());

  const Sampling sampling = texture.GetSampling();
  const GLint filter = sampling == Sampling::Nearest ? GL_NEAREST : GL_LINEAR;
  const GLint wrap = sampling == Sampling::Repeating ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  if (sampling == Sampling::Mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  sampling == Sampling::Mipmapped ? GL_LINEAR_MIPMAP_LINEAR : filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return name;
}

}  // namespace

GlTextures::~GlTextures() {
  for (const auto& [texture, name] : _names) glDeleteTextures(1, &name);
}

void GlTextures::Bind(const SharedTexture& texture, int unit) {
  glActiveTexture(GL_TEXTURE0 + unit);
  auto found = _names.find(texture);
  if (found == _names.end()) found = _names.emplace(texture, Upload(*texture)).first;
  glBindTexture(GL_TEXTURE_2D, found->second);
}

void GlTextures::Sweep() {
  std::erase_if(_names, [](const auto& entry) {
    if (!entry.first.expired()) return false;
    glDeleteTextures(1, &entry.second);
    return true;
  });
}

}  // namespace Brackenhold::inline Engine
