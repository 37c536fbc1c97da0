// Draws frames with OpenGL ES 3 into a picture of its own. Keeping the picture from frame to frame lets it redraw
// only the area that changed, which is what keeps a blinking caret cheap where drawing is done in software.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/render/draw_list.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_textures.h"

namespace Brackenhold::inline Engine {

/// The context it was made in must be current whenever it is used or destroyed.
class GlSurface {
 public:
  GlSurface();
  GlSurface(const GlSurface&) = delete;
  GlSurface& operator=(const GlSurface&) = delete;
  ~GlSurface();

  /// Returns whether the picture changed.
  bool Draw(const DrawList& frame);
  /// Whether it has drawn nothing yet.
  bool IsBlank() const { return _shown.size.x == 0 && !_drawnStraight; }
  /// Draws the first frame into the window itself, and keeps it to draw into its picture at the next call. The
  /// copy from the picture needs a shader that the driver is slow to make, and the window shows sooner without it.
  void DrawStraightToWindow(const DrawList& frame);
  /// Into the window's own buffer; only what changed since the last copy when that buffer keeps its picture.
  void CopyToWindow(bool onlyWhatChanged = false);
  Image Read() const;

 private:
  void Resize(PixelSize size);
  void Upload(const DrawList& frame);
  void DrawArea(const DrawList& frame, const Rect& area);
  void DrawBatch(const DrawList& frame, const Batch& batch, const Rect& area);
  void SetMask(const GlProgram& program, const ClipShape& shape);
  void SetMaterial(const GlProgram& program, const Material& material, float time);

  unsigned _framebuffer = 0;
  unsigned _colorBuffer = 0;
  unsigned _vertexArray = 0;
  unsigned _vertexBuffer = 0;
  unsigned _indexBuffer = 0;
  std::size_t _indexedQuads = 0;
  /// By features and material name.
  std::map<std::pair<std::uint8_t, std::string>, GlProgram> _programs;
  GlTextures _textures;
  DrawList _shown;
  std::optional<DrawList> _drawnStraight;
  std::optional<Rect> _changedSinceCopy;
};

}  // namespace Brackenhold::inline Engine
