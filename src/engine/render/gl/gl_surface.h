// Draws frames with OpenGL ES 3 into a picture that it keeps from frame to frame, which lets it redraw only the area
// that changed: that is what keeps a blinking caret cheap where drawing is done in software. The picture is the
// window's own buffer where that survives a swap, and otherwise one of its own that is copied into the window, or
// whose changed pixels the window reads.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/gl/gl_first_draws.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_textures.h"

namespace Brackenhold::inline Engine {

/// The context it was made in must be current whenever it is used or destroyed.
class GlSurface {
 public:
  enum class Target {
    /// A picture of its own, copied into the window by `CopyToWindow`.
    OwnPicture,
    /// The current window's buffer, which must keep its picture across a swap; this saves the copy and a picture's
    /// memory.
    Window,
  };
  /// The order of a pixel's bytes in memory.
  enum class ByteOrder { RedFirst, BlueFirst };

  /// A picture of its own holds its pixels in `order` where the driver can, so that they are read in a window's own
  /// order without a conversion.
  explicit GlSurface(Target target = Target::OwnPicture, ByteOrder order = ByteOrder::RedFirst);
  GlSurface(const GlSurface&) = delete;
  GlSurface& operator=(const GlSurface&) = delete;
  ~GlSurface();

  /// Draws the areas in `changed`, those in which the frame differs from the one drawn before it: the whole frame
  /// when its size changed or nothing is drawn yet. Returns whether it drew anything.
  bool Draw(const DrawList& frame, std::span<const Rect> changed);
  /// Whether it has drawn nothing yet.
  bool IsBlank() const { return _size.x == 0 && !_drawnStraight; }
  /// Draws the first frame into the window itself, and keeps it to draw into its picture at the next call. The
  /// copy from the picture needs a shader that the driver is slow to make, and the window shows sooner without it.
  void DrawStraightToWindow(const DrawList& frame);
  /// Into the window's own buffer; only what changed since the last copy when that buffer keeps its picture.
  void CopyToWindow(bool onlyWhatChanged = false);
  bool DrawsIntoWindow() const { return _target == Target::Window; }
  Image Read() const;
  PixelSize Size() const { return _size; }
  /// The order in which `ReadArea` hands over a pixel's bytes.
  ByteOrder Order() const { return _order; }
  /// The textures that OpenGL holds a copy of.
  std::size_t HeldTextures() const { return _textures.Count(); }
  /// How often a frame looked over every copy of a texture to let go of what it no longer needs.
  std::uint64_t TextureSweeps() const { return _textures.WholeSweeps(); }
  /// The programs it holds, made ahead or drawn with.
  std::size_t HeldPrograms() const { return _programs.size() + _aheadPrograms.size(); }
  /// Within about `seconds`, makes ahead what the first frames of the last run drew and this run has not yet, so
  /// that the frames that first draw it here find it made; and keeps what this run's first frames drew, once
  /// they are over. Leaves the picture as it was.
  void PrepareAhead(double seconds);
  /// The areas drawn since the last copy or call, in whole pixels, for a window that takes the picture as pixels; none
  /// when nothing was drawn.
  std::vector<Rect> TakeChangedAreas() { return std::exchange(_changedSinceCopy, {}); }
  /// The picture's pixels in that area of whole pixels, in `Order()`, into `pixels`: rows from the bottom, each
  /// `rowPixels` pixels after the last.
  void ReadArea(const Rect& area, std::uint8_t* pixels, int rowPixels) const;

 private:
  void Resize(PixelSize size);
  /// Gives the texture a picture's storage of that size and attaches it to the bound framebuffer.
  void AttachPicture(unsigned texture, PixelSize size) const;
  void Upload(const std::vector<Quad>& quads);
  /// An opaque quad of one colour that hides most of an area drawn: what is drawn before it there is drawn only
  /// around the part that it hides, which is filled with its colour instead. Where the drawing is done in software,
  /// that spares shading the layers under a button's face at every breath.
  struct Cover {
    Rect part;
    /// In `_reaching`: the quad, and the plain one that fills its part.
    std::size_t quad = 0;
    std::size_t fill = 0;
  };
  void DrawAreas(const DrawList& frame, std::span<const Rect> areas);
  /// Fills `_reaching`, `_areaEnds` and `_covers` for those areas.
  void GatherReaching(const DrawList& frame, std::span<const Rect> areas);
  /// Among the quads of `_reaching` from its batch `firstBatch` on, those of `area`.
  std::optional<Cover> FindCover(const DrawList& frame, std::size_t firstBatch, const Rect& area) const;
  /// A batch of opaque quads of one colour, as a cover's fill, in that area.
  void DrawOpaque(const DrawList& frame, const Batch& batch, const Rect& area);
  /// A batch that reaches under the cover: its quads up to the cover around the cover's part, the rest over all of
  /// the area.
  void DrawUnder(const DrawList& frame, const Batch& batch, const Cover& cover, const Rect& area);
  /// In each of the areas.
  void DrawBatch(const DrawList& frame, const Batch& batch, std::span<const Rect> areas);
  const GlProgram& ProgramFor(std::uint8_t features, const Material* material);
  /// Lets go of the programs that no frame has drawn with for a while, and of the shader compiler once it has
  /// compiled nothing for a while.
  void LetGoOfIdlePrograms();
  /// Notes this frame as the compiler's last where the program just made was compiled from its sources.
  void NoteMade(const GlProgram& program);
  /// Draws a kind of batch into a target of the picture's format, a few pixels large, with pictures of its shapes.
  void MakeAhead(DrawKind kind);
  /// Alike, with a program made from the last run's code of the material, kept until a frame brings the material.
  void MakeAhead(const MaterialDraw& draw);
  void DrawAhead(DrawKind kind, const GlProgram& program, const Material* material);
  /// Clears part of that target, as frames that redraw only what changed do.
  void ClearAhead();
  void BindAheadTarget();
  /// Back to the picture, after the target.
  void BindPicture();
  const SharedTexture& AheadPicture(const PictureShape& shape);
  void SetMask(const GlProgram& program, const ClipShape& shape);
  void SetMaterial(const GlProgram& program, const Material& material, float time);

  unsigned Picture() const { return DrawsIntoWindow() ? 0 : _framebuffer; }

  Target _target;
  ByteOrder _order;
  unsigned _framebuffer = 0;
  unsigned _colorBuffer = 0;
  unsigned _vertexArray = 0;
  unsigned _vertexBuffer = 0;
  unsigned _indexBuffer = 0;
  std::size_t _indexedQuads = 0;
  /// A program and the last frame that drew with it, or that made it.
  struct KeptProgram {
    KeptProgram(std::uint8_t features, const Material* material, std::uint64_t frame)
        : program(features, material), usedAt(frame) {}

    GlProgram program;
    std::uint64_t usedAt;
  };
  using ProgramKey = std::pair<std::uint8_t, std::string>;
  /// By features and material name.
  std::map<ProgramKey, KeptProgram> _programs;
  /// Programs of materials made ahead, until a frame draws with the material.
  std::map<ProgramKey, KeptProgram> _aheadPrograms;
  /// The frames drawn so far.
  std::uint64_t _frames = 0;
  /// The last frame that compiled a program, while the compiler has not been let go since.
  std::optional<std::uint64_t> _compiledAt;
  GlTextures _textures;
  PixelSize _size{0};
  /// The quads of the frame that reach into the areas being drawn, and their batches, those of each area together;
  /// kept to reuse its memory.
  DrawList _reaching;
  /// For each area, where its batches in `_reaching` end, and its cover.
  std::vector<std::size_t> _areaEnds;
  std::vector<std::optional<Cover>> _covers;
  /// The parts of an area around its cover that a batch reaches into; kept to reuse its memory.
  std::vector<Rect> _around;
  /// The areas being drawn, in whole pixels; kept to reuse its memory.
  std::vector<Rect> _drawing;
  std::optional<DrawList> _drawnStraight;
  std::vector<Rect> _changedSinceCopy;
  FirstDraws _firstDraws;
  /// Where kinds are made ahead, and the pictures drawn there, kept until every kind is made.
  unsigned _aheadFramebuffer = 0;
  unsigned _aheadColorBuffer = 0;
  std::map<PictureShape, SharedTexture> _aheadPictures;
  bool _hasClearedAhead = false;
};

}  // namespace Brackenhold::inline Engine
