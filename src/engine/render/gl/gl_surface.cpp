#include "engine/render/gl/gl_surface.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "engine/render/opaque_cover.h"

namespace Brackenhold::inline Engine {
namespace {

constexpr int kPictureUnit = 0;
constexpr int kMaskUnit = 1;
constexpr int kFirstMaterialUnit = 2;
constexpr std::array<GLuint, 6> kQuadIndices{0, 1, 2, 0, 2, 3};
using Clock = std::chrono::steady_clock;

/// The side of the target that kinds of batch are made ahead in.
constexpr int kAheadSide = 4;
/// What making a kind ahead may take the software driver, at the most: the first drawing with a program, and with
/// one already drawn, that with pictures of a new shape.
constexpr double kNewProgramSeconds = 0.008;
constexpr double kNewShapeSeconds = 0.001;
/// What the frame's end may still take after the back end, of the time the frame has left: a kind is made only
/// if it ends before.
constexpr double kRestOfFrameSeconds = 0.002;
/// A program that no frame has drawn with in this many frames, five seconds of motion or more, is let go: the software
/// driver holds about a megabyte for each, with the code it made to draw with it. Made again from its binary, it
/// costs the frame that draws with it next about a millisecond.
constexpr std::uint64_t kFramesBeforeAnIdleProgramGoes = 300;
/// The driver's shader compiler, once started, keeps its own state for as long as the context lives, some 5 MB
/// where the drawing is done on the processor, unless it is told that it may let go. It is told so once no program
/// was compiled in this many frames, the first run's first seconds or a new screen's; one compiled later starts it
/// again, which that first compile pays for, a few milliseconds.
constexpr std::uint64_t kFramesBeforeTheCompilerGoes = 300;

Clock::duration ToDuration(double seconds) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

/// OpenGL takes places in a buffer as pointers.
const void* BufferOffset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

void DescribeVertex() {
  GLuint location = 0;
  const auto describe = [&location](GLenum type, std::initializer_list<std::size_t> offsets) {
    for (const std::size_t offset : offsets) {
      glEnableVertexAttribArray(location);
      glVertexAttribPointer(location++, 4, type, type != GL_FLOAT, sizeof(Vertex), BufferOffset(offset));
    }
  };
  describe(GL_FLOAT, {offsetof(Vertex, position), offsetof(Vertex, offset), offsetof(Vertex, radii),
                      offsetof(Vertex, outlineWidth)});
  describe(GL_UNSIGNED_BYTE, {offsetof(Vertex, color), offsetof(Vertex, outlineColor), offsetof(Vertex, lipColor)});
}

/// Whether the driver can draw into a picture whose bytes run blue, green, red, alpha, and read it as it is.
bool CanHoldBlueFirst() {
  const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  const std::string_view all = extensions ? extensions : "";
  return all.find("GL_EXT_texture_format_BGRA8888") != all.npos && all.find("GL_EXT_read_format_bgra") != all.npos;
}

/// The name that both extensions give pixels whose bytes run blue, green, red, alpha.
constexpr GLenum kBlueFirst = 0x80E1;

GLenum FormatOf(GlSurface::ByteOrder order) { return order == GlSurface::ByteOrder::BlueFirst ? kBlueFirst : GL_RGBA; }

/// A cover is used where it hides at least this many pixels and half of the area drawn, and no more batches than
/// this reach under it: otherwise the draws around it cost more than the shading they save.
constexpr float kLeastCoveredPixels = 64 * 64;
constexpr std::ptrdiff_t kMostBatchesUnderACover = 8;

float AreaOf(const Rect& rect) { return rect.Width() * rect.Height(); }

/// The rectangles of `area` around `part`, which lies inside it: below, above, left and right.
std::array<Rect, 4> Around(const Rect& area, const Rect& part) {
  return {Rect{area.min, {area.max.x, part.min.y}}, Rect{{area.min.x, part.max.y}, area.max},
          Rect{{area.min.x, part.min.y}, {part.min.x, part.max.y}},
          Rect{{part.max.x, part.min.y}, {area.max.x, part.max.y}}};
}

bool IsOneColour(const Quad& quad) {
  return std::ranges::all_of(quad, [&quad](const Vertex& vertex) { return vertex.color == quad[0].color; });
}

/// A plain quad of one colour over the rectangle.
Quad FlatQuad(const Rect& rect, Pixel color) {
  Quad quad;
  const std::array corners{rect.min, Vec2(rect.max.x, rect.min.y), rect.max, Vec2(rect.min.x, rect.max.y)};
  for (std::size_t corner = 0; corner < quad.size(); ++corner) {
    quad[corner].position = corners[corner];
    quad[corner].color = color;
  }
  return quad;
}

void Scissor(const Rect& area) {
  const PixelSize from = glm::round(area.min);
  const PixelSize size = PixelSize(glm::round(area.max)) - from;
  glScissor(from.x, from.y, size.x, size.y);
}

}  // namespace

GlSurface::GlSurface(Target target, ByteOrder order)
    : _target(target),
      _order(order == ByteOrder::BlueFirst && target == Target::OwnPicture && CanHoldBlueFirst() ? order
                                                                                                 : ByteOrder::RedFirst),
      _firstDraws(GlDriverName()) {
  glGenFramebuffers(1, &_framebuffer);
  glGenTextures(1, &_colorBuffer);
  glGenVertexArrays(1, &_vertexArray);
  glGenBuffers(1, &_vertexBuffer);
  glGenBuffers(1, &_indexBuffer);
  glBindVertexArray(_vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
  DescribeVertex();
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

GlSurface::~GlSurface() {
  glDeleteTextures(1, &_aheadColorBuffer);
  glDeleteFramebuffers(1, &_aheadFramebuffer);
  glDeleteBuffers(1, &_indexBuffer);
  glDeleteBuffers(1, &_vertexBuffer);
  glDeleteVertexArrays(1, &_vertexArray);
  glDeleteTextures(1, &_colorBuffer);
  glDeleteFramebuffers(1, &_framebuffer);
}

bool GlSurface::Draw(const DrawList& frame, std::span<const Rect> changed) {
  const Rect whole{{0, 0}, frame.size};
  _drawing.clear();
  if (frame.size != _size || _drawnStraight) {
    _drawing.push_back(whole);
  } else {
    for (const Rect& area : changed) {
      const Rect pixels = Intersection({glm::floor(area.min), glm::ceil(area.max)}, whole);
      if (pixels.Width() > 0 && pixels.Height() > 0) _drawing.push_back(pixels);
    }
  }
  if (_drawing.empty()) return false;

  glBindFramebuffer(GL_FRAMEBUFFER, Picture());
  if (frame.size != _size) Resize(frame.size);
  _drawnStraight.reset();
  for (const Rect& area : _drawing) IncludeArea(_changedSinceCopy, area);
  DrawAreas(frame, _drawing);
  return true;
}

void GlSurface::DrawStraightToWindow(const DrawList& frame) {
  if (DrawsIntoWindow()) {
    Draw(frame, {});
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, frame.size.x, frame.size.y);
  const Rect whole{{0, 0}, frame.size};
  DrawAreas(frame, {&whole, 1});
  _drawnStraight = frame;
}

void GlSurface::DrawAreas(const DrawList& frame, std::span<const Rect> areas) {
  GatherReaching(frame, areas);
  // In one upload for every area, as a buffer refilled between draws makes the driver wait.
  Upload(_reaching.quads);
  glEnable(GL_SCISSOR_TEST);
  glClearColor(frame.background.r, frame.background.g, frame.background.b, 1);
  std::size_t firstBatch = 0;
  for (std::size_t i = 0; i < areas.size(); ++i) {
    const Rect& area = areas[i];
    Scissor(area);
    // A clear of part of the picture costs the software driver a draw of its own.
    if (!IsCovered(frame, 0, area)) glClear(GL_COLOR_BUFFER_BIT);
    const std::optional<Cover>& cover = _covers[i];
    if (cover) DrawOpaque(frame, {.firstQuad = cover->fill, .quadCount = 1}, cover->part);
    for (; firstBatch < _areaEnds[i]; ++firstBatch) {
      const Batch& batch = _reaching.batches[firstBatch];
      if (cover && batch.firstQuad <= cover->quad) {
        DrawUnder(frame, batch, *cover, area);
      } else {
        DrawBatch(frame, batch, {&area, 1});
      }
    }
  }
  _textures.Sweep(frame);
  ++_frames;
  LetGoOfIdlePrograms();
}

// Only the quads that reach into an area are handed over: on a small change, shading every vertex of the window would
// cost more than the pixels.
void GlSurface::GatherReaching(const DrawList& frame, std::span<const Rect> areas) {
  _reaching.quads.clear();
  _reaching.batches.clear();
  _areaEnds.clear();
  _covers.clear();
  for (const Rect& area : areas) {
    const std::size_t firstBatch = _reaching.batches.size();
    for (const Batch& batch : frame.batches) {
      if (!frame.clips[batch.clip].bounds.Overlaps(area)) continue;
      Batch kept = batch;
      kept.firstQuad = _reaching.quads.size();
      for (const Quad& quad : std::span(frame.quads).subspan(batch.firstQuad, batch.quadCount)) {
        if (BoundsOf(quad).Overlaps(area)) _reaching.quads.push_back(quad);
      }
      kept.quadCount = _reaching.quads.size() - kept.firstQuad;
      if (kept.quadCount > 0) _reaching.batches.push_back(std::move(kept));
    }
    _areaEnds.push_back(_reaching.batches.size());
    std::optional<Cover>& cover = _covers.emplace_back(FindCover(frame, firstBatch, area));
    if (!cover) continue;
    cover->fill = _reaching.quads.size();
    _reaching.quads.push_back(FlatQuad(cover->part, _reaching.quads[cover->quad][0].color));
  }
}

std::optional<GlSurface::Cover> GlSurface::FindCover(const DrawList& frame, std::size_t firstBatch,
                                                     const Rect& area) const {
  const float least = std::max(kLeastCoveredPixels, AreaOf(area) / 2);
  const std::span batches = std::span(_reaching.batches).subspan(firstBatch);
  if (batches.empty()) return std::nullopt;
  // The last one hides the most; the first quad of all has nothing under it to hide.
  for (auto batch = batches.rbegin(); batch != batches.rend(); ++batch) {
    const Clip& clip = frame.clips[batch->clip];
    if (batch->material || clip.shape || batches.rend() - batch > kMostBatchesUnderACover) continue;
    const Rect clipped = Intersection(area, clip.bounds);
    for (std::size_t quad = batch->firstQuad + batch->quadCount; quad-- > batch->firstQuad;) {
      const Quad& corners = _reaching.quads[quad];
      if (quad == batches.front().firstQuad || AreaOf(Intersection(BoundsOf(corners), clipped)) < least) continue;
      const std::optional<Rect> part = IsOneColour(corners) ? CoveredPart(corners, clipped) : std::nullopt;
      if (!part) continue;
      // In whole pixels, whose centres it covers.
      const Rect pixels{glm::ceil(part->min), glm::max(glm::ceil(part->min), glm::floor(part->max))};
      if (AreaOf(pixels) >= least) return Cover{.part = pixels, .quad = quad};
    }
  }
  return std::nullopt;
}

void GlSurface::DrawOpaque(const DrawList& frame, const Batch& batch, const Rect& area) {
  // Blending an opaque colour leaves the colour as it is, and without it the software driver writes the pixels
  // without reading those under them: a cover's fill costs it about two fifths less.
  glDisable(GL_BLEND);
  DrawBatch(frame, batch, {&area, 1});
  glEnable(GL_BLEND);
}

void GlSurface::DrawUnder(const DrawList& frame, const Batch& batch, const Cover& cover, const Rect& area) {
  const std::size_t end = batch.firstQuad + batch.quadCount;
  Batch under = batch;
  under.quadCount = std::min(end, cover.quad + 1) - batch.firstQuad;
  const std::span quads = std::span(_reaching.quads).subspan(under.firstQuad, under.quadCount);
  _around.clear();
  for (const Rect& around : Around(area, cover.part)) {
    const auto reaches = [&around](const Quad& quad) { return BoundsOf(quad).Overlaps(around); };
    if (frame.clips[batch.clip].bounds.Overlaps(around) && std::ranges::any_of(quads, reaches)) {
      _around.push_back(around);
    }
  }
  if (!_around.empty()) DrawBatch(frame, under, _around);
  if (end == under.firstQuad + under.quadCount) return;
  Batch over = batch;
  over.firstQuad = cover.quad + 1;
  over.quadCount = end - over.firstQuad;
  DrawBatch(frame, over, {&area, 1});
}

void GlSurface::CopyToWindow(bool onlyWhatChanged) {
  if (_drawnStraight) Draw(DrawList(*_drawnStraight), {});
  if (_size.x == 0 || DrawsIntoWindow()) return;
  std::vector<Rect> areas = TakeChangedAreas();
  if (!onlyWhatChanged || areas.empty()) areas.assign(1, Rect{{0, 0}, _size});
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  for (const Rect& area : areas) {
    const PixelSize from = area.min;
    const PixelSize to = area.max;
    glBlitFramebuffer(from.x, from.y, to.x, to.y, from.x, from.y, to.x, to.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
}

Image GlSurface::Read() const {
  Image image(_size);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, Picture());
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.Data());
  image.FlipVertically();
  return image;
}

void GlSurface::ReadArea(const Rect& area, std::uint8_t* pixels, int rowPixels) const {
  const PixelSize from = area.min;
  const PixelSize size = PixelSize(area.max) - from;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, Picture());
  glPixelStorei(GL_PACK_ROW_LENGTH, rowPixels);
  glReadPixels(from.x, from.y, size.x, size.y, FormatOf(_order), GL_UNSIGNED_BYTE, pixels);
}

void GlSurface::Resize(PixelSize size) {
  _size = size;
  glViewport(0, 0, size.x, size.y);
  if (DrawsIntoWindow()) return;
  AttachPicture(_colorBuffer, size);
}

void GlSurface::AttachPicture(unsigned texture, PixelSize size) const {
  // A texture rather than a render buffer, which cannot hold its bytes blue first.
  glBindTexture(GL_TEXTURE_2D, texture);
  const GLint inside = _order == ByteOrder::BlueFirst ? static_cast<GLint>(kBlueFirst) : GL_RGBA8;
  glTexImage2D(GL_TEXTURE_2D, 0, inside, size.x, size.y, 0, FormatOf(_order), GL_UNSIGNED_BYTE, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
}

void GlSurface::Upload(const std::vector<Quad>& quads) {
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(quads).size_bytes()), quads.data(), GL_STREAM_DRAW);
  if (quads.size() <= _indexedQuads) return;
  _indexedQuads = quads.size() * 2;
  std::vector<GLuint> indices;
  for (GLuint quad = 0; quad < _indexedQuads; ++quad) {
    for (const GLuint corner : kQuadIndices) indices.push_back(quad * 4 + corner);
  }
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(indices).size_bytes()), indices.data(),
               GL_STATIC_DRAW);
}

void GlSurface::DrawBatch(const DrawList& frame, const Batch& batch, std::span<const Rect> areas) {
  const Clip& clip = frame.clips[batch.clip];
  const std::uint8_t features = batch.features | (clip.shape ? kMasked : 0);
  const Material* material = batch.material.get();
  const DrawKind kind = KindOf(features, batch.texture.get(), clip.shape ? clip.shape->texture.get() : nullptr);
  if (material) {
    _firstDraws.Drawn(kind, *material);
  } else {
    _firstDraws.Drawn(kind);
  }
  const GlProgram& program = ProgramFor(features, material);
  program.Use();
  glUniform2f(program.Uniform("uTargetSize"), static_cast<float>(frame.size.x), static_cast<float>(frame.size.y));
  if (batch.texture) _textures.Bind(batch.texture, kPictureUnit);
  if (clip.shape) SetMask(program, *clip.shape);
  if (material) SetMaterial(program, *material, frame.time);
  // Only the scissor changes between the areas, which spares the software driver taking in the rest of the state
  // again for each.
  for (const Rect& area : areas) {
    Scissor(Intersection(clip.bounds, area));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * kQuadIndices.size()), GL_UNSIGNED_INT,
                   BufferOffset(batch.firstQuad * sizeof(kQuadIndices)));
  }
}

void GlSurface::SetMask(const GlProgram& program, const ClipShape& shape) {
  const Transform& map = shape.fromPixels;
  const Vec2 origin = map.origin - shape.box.rect.Center();
  const Vec2 size = shape.box.rect.Size();
  const Corners radii = shape.box.corners.FittedTo(size);
  const std::array matrix{map.xAxis.x, map.xAxis.y, map.yAxis.x, map.yAxis.y, origin.x, origin.y};
  glUniformMatrix3x2fv(program.Uniform("uToMask"), 1, GL_FALSE, matrix.data());
  glUniform4f(program.Uniform("uMaskRadii"), radii.topLeft, radii.topRight, radii.bottomRight, radii.bottomLeft);
  glUniform3f(program.Uniform("uMaskHalfSizeAndScale"), size.x / 2, size.y / 2, 1 / glm::length(map.yAxis));
  glUniform1i(program.Uniform("uMaskHasTexture"), shape.texture != nullptr);
  glUniform1i(program.Uniform("uMaskTexture"), kMaskUnit);
  if (shape.texture) {
    _textures.Bind(shape.texture, kMaskUnit);
  } else {
    // Unread, but a driver makes its code for whatever is bound there: always none, so that a kind made ahead is
    // the one drawn.
    glActiveTexture(GL_TEXTURE0 + kMaskUnit);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
}

const GlProgram& GlSurface::ProgramFor(std::uint8_t features, const Material* material) {
  ProgramKey key{features, material ? material->Name() : ""};
  auto found = _programs.find(key);
  if (found == _programs.end()) {
    // One made ahead from the last run's code is taken where that is still the game's.
    auto ahead = _aheadPrograms.extract(key);
    if (ahead && ahead.mapped().program.IsMadeFrom(features, material)) {
      found = _programs.insert(std::move(ahead)).position;
    } else {
      found = _programs.try_emplace(std::move(key), features, material, _frames).first;
      NoteMade(found->second.program);
    }
  }
  found->second.usedAt = _frames;
  return found->second.program;
}

void GlSurface::LetGoOfIdlePrograms() {
  const auto isIdle = [this](const auto& entry) {
    return _frames - entry.second.usedAt > kFramesBeforeAnIdleProgramGoes;
  };
  std::erase_if(_programs, isIdle);
  std::erase_if(_aheadPrograms, isIdle);
  if (_compiledAt && _frames - *_compiledAt > kFramesBeforeTheCompilerGoes) {
    glReleaseShaderCompiler();
    _compiledAt.reset();
  }
}

void GlSurface::NoteMade(const GlProgram& program) {
  if (program.WasCompiled()) _compiledAt = _frames;
}

void GlSurface::PrepareAhead(double seconds) {
  // Beside the programs' binaries, once the game has its data folder; a surface without one keeps nothing.
  if (!_firstDraws.HasFile() && Files::HasDataFolder()) _firstDraws.ReadKept(Files::DataFolder() / "first_draws.json");
  const Clock::time_point until = Clock::now() + ToDuration(seconds - kRestOfFrameSeconds);
  const auto hasTimeFor = [&until](double making) { return Clock::now() + ToDuration(making) <= until; };
  const auto hasTimeToMake = [&](DrawKind kind) {
    return hasTimeFor(_programs.contains({FeaturesOf(kind), ""}) ? kNewShapeSeconds : kNewProgramSeconds);
  };
  std::optional<DrawKind> kind = _firstDraws.NextToMake();
  for (; kind && hasTimeToMake(*kind); kind = _firstDraws.NextToMake()) MakeAhead(*kind);
  const MaterialDraw* material = kind ? nullptr : _firstDraws.NextMaterialToMake();
  for (; material && hasTimeFor(kNewProgramSeconds); material = _firstDraws.NextMaterialToMake()) MakeAhead(*material);
  if (!kind && !material) {
    _aheadPictures.clear();
    if (!_hasClearedAhead && hasTimeFor(kNewProgramSeconds)) ClearAhead();
  }
  _firstDraws.KeepWhenDue();
}

void GlSurface::BindAheadTarget() {
  if (_aheadFramebuffer == 0) {
    glGenFramebuffers(1, &_aheadFramebuffer);
    glGenTextures(1, &_aheadColorBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _aheadFramebuffer);
    AttachPicture(_aheadColorBuffer, {kAheadSide, kAheadSide});
  }
  glBindFramebuffer(GL_FRAMEBUFFER, _aheadFramebuffer);
  glViewport(0, 0, kAheadSide, kAheadSide);
  glEnable(GL_SCISSOR_TEST);
}

void GlSurface::BindPicture() {
  glBindFramebuffer(GL_FRAMEBUFFER, Picture());
  glViewport(0, 0, _size.x, _size.y);
}

void GlSurface::MakeAhead(DrawKind kind) {
  DrawAhead(kind, ProgramFor(FeaturesOf(kind), nullptr), nullptr);
  _firstDraws.Made(kind);
}

void GlSurface::MakeAhead(const MaterialDraw& draw) {
  const Material material = draw.ToMaterial([this](const PictureShape& shape) { return AheadPicture(shape); });
  const std::uint8_t features = FeaturesOf(draw.kind);
  const auto [made, isNew] = _aheadPrograms.try_emplace({features, material.Name()}, features, &material, _frames);
  if (isNew) NoteMade(made->second.program);
  const GlProgram& program = made->second.program;
  DrawAhead(draw.kind, program, &material);
  _firstDraws.Made(draw);
}

void GlSurface::DrawAhead(DrawKind kind, const GlProgram& program, const Material* material) {
  BindAheadTarget();
  const Rect target{{0, 0}, Vec2(kAheadSide)};
  Scissor(target);
  const std::uint8_t features = FeaturesOf(kind);
  program.Use();
  glUniform2f(program.Uniform("uTargetSize"), kAheadSide, kAheadSide);
  if (features & kTextured) _textures.Bind(AheadPicture(PictureOf(kind)), kPictureUnit);
  if (features & kMasked) {
    const std::optional<PictureShape> mask = MaskPictureOf(kind);
    SetMask(program, {.box = {.rect = target}, .texture = mask ? AheadPicture(*mask) : nullptr});
  }
  if (material) SetMaterial(program, *material, 0);
  Quad quad;
  const std::array corners{target.min, Vec2(target.max.x, target.min.y), target.max, Vec2(target.min.x, target.max.y)};
  for (std::size_t corner = 0; corner < quad.size(); ++corner) quad[corner].position = corners[corner];
  Upload({quad});
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(kQuadIndices.size()), GL_UNSIGNED_INT, BufferOffset(0));
  // A driver that makes its code for each way of drawing makes a cover's fill's, which is drawn without blending.
  if (features == kFlatColor && !material) {
    glDisable(GL_BLEND);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(kQuadIndices.size()), GL_UNSIGNED_INT, BufferOffset(0));
    glEnable(GL_BLEND);
  }
  BindPicture();
}

void GlSurface::ClearAhead() {
  // Where the scissor leaves part of the picture out, a driver may clear by drawing, with a program of its own.
  BindAheadTarget();
  Scissor({{0, 0}, Vec2(kAheadSide) / 2.0f});
  glClear(GL_COLOR_BUFFER_BIT);
  _hasClearedAhead = true;
  BindPicture();
}

const SharedTexture& GlSurface::AheadPicture(const PictureShape& shape) {
  SharedTexture& picture = _aheadPictures[shape];
  if (!picture) {
    const PixelSize size = shape.SmallestSize();
    picture = std::make_shared<const Texture>(size, shape.sampling, [size] { return Image(size); });
  }
  return picture;
}

void GlSurface::SetMaterial(const GlProgram& program, const Material& material, float time) {
  glUniform1f(program.Uniform("_Time"), time);
  int unit = kFirstMaterialUnit;
  for (const auto& [name, value] : material.GetProperties()) {
    const GLint location = program.Uniform(name.c_str());
    if (const auto* number = std::get_if<float>(&value)) {
      glUniform1f(location, *number);
    } else if (const auto* vector = std::get_if<Vec2>(&value)) {
      glUniform2f(location, vector->x, vector->y);
    } else if (const auto* color = std::get_if<Color>(&value)) {
      glUniform4f(location, color->r, color->g, color->b, color->a);
    } else if (const auto& texture = std::get<SharedTexture>(value)) {
      _textures.Bind(texture, unit);
      glUniform1i(location, unit++);
    }
  }
}

}  // namespace Brackenhold::inline Engine
