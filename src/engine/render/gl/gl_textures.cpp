#include "engine/render/gl/gl_textures.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <utility>
#include <vector>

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

/// What OpenGL holds for it: four bytes a texel, and a third more for the smaller levels of a mipmapped one.
std::size_t BytesOf(const Texture& texture) {
  const std::size_t bytes = std::size_t{4} * static_cast<std::size_t>(texture.Size().x) * texture.Size().y;
  return texture.GetSampling() == Sampling::Mipmapped ? bytes + bytes / 3 : bytes;
}

/// Each texture that the frame draws with, in its order, as often as it is drawn.
template <class Visit>
void ForEachTexture(const DrawList& frame, Visit visit) {
  for (const Batch& batch : frame.batches) {
    if (batch.texture) visit(batch.texture);
    if (!batch.material) continue;
    for (const auto& [name, value] : batch.material->GetProperties()) {
      if (const auto* texture = std::get_if<SharedTexture>(&value)) visit(*texture);
    }
  }
  for (const Clip& clip : frame.clips) {
    if (clip.shape && clip.shape->texture) visit(clip.shape->texture);
  }
}

}  // namespace

GlTextures::~GlTextures() {
  for (const auto& [texture, copy] : _copies) glDeleteTextures(1, &copy.name);
}

void GlTextures::Bind(const SharedTexture& texture, int unit) {
  glActiveTexture(GL_TEXTURE0 + unit);
  auto found = _copies.find(texture);
  if (found == _copies.end()) {
    found =
        _copies.emplace(texture, Copy{.name = Upload(*texture), .bytes = BytesOf(*texture), .shownAt = _sweeps}).first;
  }
  glBindTexture(GL_TEXTURE_2D, found->second.name);
}

void GlTextures::Sweep(const DrawList& shown) {
  if (FreesNothing(shown)) return;
  ++_sweeps;
  ForEachTexture(shown, [this](const SharedTexture& texture) { MarkShown(texture); });
  std::erase_if(_copies, [](const auto& entry) {
    if (!entry.first.expired()) return false;
    glDeleteTextures(1, &entry.second.name);
    return true;
  });
  LetGoOfHidden();
  std::swap(_swept, _drawn);
  _sweptCopies = _copies.size();
  _hidden.clear();
  for (auto entry = _copies.cbegin(); entry != _copies.cend(); ++entry) {
    if (entry->second.shownAt != _sweeps) _hidden.push_back(entry);
  }
}

// The frames of a breath or a shine draw again into the list on screen, whose textures stay as they were: what such a
// frame draws lives, what the last sweep kept of the rest is within the bound, and only a hidden one may have gone.
bool GlTextures::FreesNothing(const DrawList& shown) {
  _drawn.clear();
  ForEachTexture(shown, [this](const SharedTexture& texture) { _drawn.push_back(texture.get()); });
  return _sweeps > 0 && _drawn == _swept && _copies.size() == _sweptCopies &&
         std::ranges::none_of(_hidden, [](const auto& entry) { return entry->first.expired(); });
}

void GlTextures::MarkShown(const SharedTexture& texture) {
  if (const auto found = _copies.find(texture); found != _copies.end()) found->second.shownAt = _sweeps;
}

void GlTextures::LetGoOfHidden() {
  const auto isHidden = [this](const auto& entry) { return entry.second.shownAt != _sweeps; };
  std::size_t hiddenBytes = 0;
  for (const auto& entry : _copies) hiddenBytes += isHidden(entry) ? entry.second.bytes : 0;
  if (hiddenBytes <= kHiddenTextureBytes) return;
  std::vector<decltype(_copies)::iterator> hidden;
  for (auto entry = _copies.begin(); entry != _copies.end(); ++entry) {
    if (isHidden(*entry)) hidden.push_back(entry);
  }
  // The largest first, which frees the most for the fewest paints when they come back; of equal ones the longest
  // hidden.
  std::ranges::sort(hidden, [](const auto& one, const auto& other) {
    return std::pair(other->second.bytes, one->second.shownAt) < std::pair(one->second.bytes, other->second.shownAt);
  });
  for (const auto& entry : hidden) {
    if (hiddenBytes <= kHiddenTextureBytes) break;
    hiddenBytes -= entry->second.bytes;
    glDeleteTextures(1, &entry->second.name);
    _copies.erase(entry);
  }
}

}  // namespace Brackenhold::inline Engine
