/*
 * Draws small scenes without a window and checks the pixels, the touches and the number of frames.
 * NodeAt places a node, a graphic is added to it, Look brings the member picture up to date, and
 * At, Painted and HitTest tell what lies where, with y running upwards. Later tests compare
 * pictures drawn in part with whole ones, read the Renderer's counters, or put a RenderBackend of
 * their own in place to see what reaches the screen and when.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <span>
#include <string_view>

#include "engine/core/service.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "engine/core/workers.h"
#include "engine/net/http.h"
#include "engine/net/in_process_transport.h"
#include "engine/render/data_texture.h"
#include "engine/render/draw_list.h"
#include "engine/render/material_rest.h"
#include "engine/render/null_backend.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_test.h"
#include "engine/scene/component.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "engine/ui/fitters.h"
#include "engine/ui/group.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/label.h"
#include "engine/ui/mask.h"
#include "engine/ui/mesh.h"
#include "engine/ui/particle_emitter.h"
#include "engine/ui/picture.h"
#include "engine/ui/shape.h"
#include "engine/ui/sorting_override.h"
#include "engine/ui/visual_copy.h"
#include "support/loop_pace.h"

namespace Brackenhold::Testing {
namespace {

using DrawingTest = RenderTest;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr Rect kSquare{{100, 100}, {300, 300}};

/// Red at the top left, green at the top right, blue below.
Sprite Flag() {
  // The flag is 20 pixels wide and its view box 2, so a square of the drawing takes 10 pixels. An
  // SVG's y runs down, which puts red and green in the upper half on screen.
  return Sprite::FromSvg(R"(<svg width="20" height="20" viewBox="0 0 2 2"><rect width="1" height="1" fill="#f00"/>
    <rect x="1" width="1" height="1" fill="#0f0"/><rect y="1" width="2" height="1" fill="#00f"/></svg>)");
}

TEST_F(DrawingTest, AShapeHasItsCornersOutlineAndLipAndSinksIntoTheLip) {
  // The first corner is the top left one. The lip takes the lowest 20 units of the square, so the
  // face, with its outline of 10, stands from 120 to 300.
  Shape& shape = NodeAt(kSquare).Add<Shape>(
      {.color = kGreen, .corners = {80, 0, 0, 0}, .outlineWidth = 10, .outlineColor = kRed, .lip = 20});
  Look();
  EXPECT_EQ(Painted(), kSquare);
  // This point is 5 units from both edges and so outside the curve of radius 80. The point at the
  // top right is as close, but its corner is square, so the outline covers it.
  EXPECT_THAT(At(105, 295), Looks(kBlack));
  EXPECT_THAT(At(295, 295), Looks(kRed));
  EXPECT_THAT(At(200, 200), Looks(kGreen));
  // At 125 the outline runs along the face's lower edge, which is at 120. At 115 the lip begins,
  // in the shape's green darkened to 0.7.
  EXPECT_THAT(At(200, 125), Looks(kRed));
  EXPECT_THAT(At(200, 115), Looks(Color{0, 0.7f, 0}));
  EXPECT_NE(Painted([](Pixel p) { return p.r > 60 && p.r < 200 && p.g == 0; }), Rect{}) << "the curve is smooth";

  // Sinking by the lip's full height moves the top from 300 to 280 while the bottom stays at 100.
  // The face now covers the lip, so the point at 115 turns from dark to full green.
  shape.SetSink(20);
  Look();
  EXPECT_EQ(Painted(), (Rect{{100, 100}, {300, 280}}));
  EXPECT_THAT(At(200, 115), Looks(kGreen));
}

TEST_F(DrawingTest, GradientsMeshesTintsAndGroupsBlendTheirColours) {
  // The point tested at 250 is three quarters of the way up from 100 to 300, which gives 0.75 of
  // the upper red and 0.25 of the lower blue.
  NodeAt(kSquare).Add<Shape>({.color = kRed, .bottomColor = kBlue});
  // A mesh's points are measured from the middle of its node, here (500, 200), so the triangle's
  // corners are at (400, 100), (600, 100) and (400, 300). Halfway along the bottom, red and green
  // are mixed evenly, and (590, 290) lies beyond the slanted side.
  NodeAt({{400, 100}, {600, 300}}).Add<Mesh>().AddTriangle({{-100, -100}, kRed}, {{100, -100}, kGreen}, {{-100, 100}});
  Node& faded = NodeAt({{700, 100}, {900, 300}});
  // Opacities of nested groups multiply: 0.5 * 0.5 leaves a quarter of the green over black.
  faded.Add<Group>().SetOpacity(0.5f);
  Node& inner = faded.AddChild("Inner");
  inner.Add<Group>().SetOpacity(0.5f);
  inner.Add<Shape>().SetTint(kGreen);
  Look();
  EXPECT_THAT(At(200, 250), Looks(Color{0.75f, 0, 0.25f}));
  EXPECT_THAT(At(500, 100), Looks(Color{0.5f, 0.5f, 0}));
  EXPECT_THAT(At(590, 290), Looks(kBlack));
  EXPECT_THAT(At(800, 200), Looks(Color{0, 0.25f, 0}));
}

TEST_F(DrawingTest, APictureIsStretchedFittedFilledCroppedTiledOrSliced) {
  struct Case {
    const char* name;
    Picture::Wiring wiring;
    // Painted gives the box around the pixels that match. This one is the box around everything
    // drawn, the next the box around the red part.
    Rect painted;
    Rect red;
  };
  // Twice as wide as high, while the flag is square. Fitted, the flag becomes 200 by 200 in the
  // middle, from 100 to 300. Filled to 0.75 from the right it keeps 100 to 400, which leaves red
  // just from 100 to 200.
  const Rect wide{{0, 0}, {400, 200}};
  // The crop takes 0 to 0.4 across and 0.6 to 1 up, which lies inside the red quarter. Tiles are
  // laid from the middle: one whole from 100 to 300 and a half on either side, so red stands at
  // 100 to 200 and 300 to 400. A slice of 12 pixels at scale 5 is 60 units, of which the red 10
  // pixels take 50.
  const Case cases[] = {
      {"stretched", {}, wide, {{0, 100}, {200, 200}}},
      {"fitted", {.keepAspect = true}, {{100, 0}, {300, 200}}, {{100, 100}, {200, 200}}},
      {"filled", {.fillAmount = 0.75f, .fillFrom = FillFrom::Right}, {{100, 0}, {400, 200}}, {{100, 100}, {200, 200}}},
      {"cropped", {.uv = {{0, 0.6f}, {0.4f, 1}}}, wide, wide},
      {"tiled", {.tileSize = {200, 200}}, wide, {{100, 100}, {400, 200}}},
      {"sliced", {.border = {.left = 12, .top = 12}, .borderScale = 5}, wide, {{0, 150}, {50, 200}}},
  };
  for (Case test : cases) {
    test.wiring.sprite = Flag();
    // Removes the picture of the case before, which would otherwise be counted in the painted box.
    Root().DestroyChildren();
    NodeAt(wide).Add<Picture>(test.wiring);
    Look();
    EXPECT_EQ(Painted(), test.painted) << test.name;
    EXPECT_EQ(Painted([](Pixel p) { return p.r > 127; }), test.red) << test.name;
  }
}

// A thin drawing's pixels round to other proportions than its own (36 units thick, 12 pixels here, and 374 long): it
// is drawn over the whole of its texture, so that the picture reaches the ends of its rectangle.
TEST_F(DrawingTest, AThinDrawingReachesTheEndsOfItsRectangle) {
  // At 12 high, the drawing's own proportions would make it 12 * 1100 / 36, about 367 long, and
  // leave some 7 units of the bar bare.
  const Rect bar{{0, 0}, {374, 12}};
  NodeAt(bar).Add<Picture>({.sprite = Sprite::FromSvg(R"(<svg width="1100" height="36" viewBox="0 0 1100 36">
    <rect width="1100" height="36" fill="#f00"/></svg>)")});
  Look();
  EXPECT_EQ(Painted([](Pixel p) { return p.r > 127; }), bar);
}

TEST_F(DrawingTest, PixelsSurviveAPngAndBadPicturesGiveNoSprite) {
  // Half-transparent blue with one opaque red pixel in the first row. An image's first row is its
  // top one, so the red pixel is found at y = 7 on screen.
  Image image({8, 8}, {0, 0, 255, 128});
  image.At(0, 0) = {255, 0, 0, 255};
  image.WritePng(DataFolder() / "picture.png");
  const std::string png = Files::Read(DataFolder() / "picture.png");
  // The comparison is exact, so writing and reading must keep a colour's full value beside its
  // alpha.
  EXPECT_EQ(Image::Decode(png), image);
  NodeAt({{0, 0}, {8, 8}}).Add<Picture>({.sprite = Sprite::FromBytes(png)});
  Look();
  EXPECT_THAT(At(0, 7), Looks(kRed));
  EXPECT_THAT(At(4, 4), Looks(Color{0, 0, 0.5f}));

  EXPECT_FALSE(Sprite::FromBytes(""));
  EXPECT_FALSE(Sprite::FromBytes("<html>Not found</html>"));
  // A PNG's signature and header take 33 bytes, so this text starts as a proper picture and breaks
  // off in what follows.
  EXPECT_FALSE(Sprite::FromBytes(png.substr(0, 40)));
  EXPECT_FALSE(Sprite::Load("art/no_such.svg"));
  EXPECT_EQ(CountLogged("Cannot read the picture art/no_such.svg"), 1);
  // The path leads through a file as if it were a folder. A failed write is reported by an
  // exception and not passed over.
  EXPECT_THROW(image.WritePng(DataFolder() / "picture.png/inside.png"), std::runtime_error);
}

TEST_F(DrawingTest, ADrawingsSizeReadFromItsRootIsTheSizeItIsDrawnAt) {
  // Draws the document with no size asked for and gives the size that came out, or nothing if it
  // could not be drawn. "No size" on both sides therefore counts as agreement too.
  const auto drawnSize = [](const std::string& document) {
    const std::optional<Image> drawn = Image::FromSvg(document, {0, 0});
    return drawn ? std::optional(drawn->Size()) : std::nullopt;
  };
  int shipped = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Files::Shipped("art"))) {
    if (entry.path().extension() != ".svg") continue;
    const std::string document = Files::Read(entry.path());
    EXPECT_EQ(Image::SizeOfSvg(document), drawnSize(document)) << entry.path().filename();
    ++shipped;
  }
  // Without this, a folder with no drawings in it would let the loop above pass with nothing
  // compared.
  EXPECT_GT(shipped, 50);
  // Roots that a quick reading of the text could get wrong: fractions, single quotes, a width
  // inside a comment or as the end of "stroke-width", units, percentages, and a view box alone. No
  // sizes are written down here: the drawing itself is the measure.
  for (const std::string root :
       {R"(<svg width="10.2" height="7.5">)", R"(<svg width='12px' height='8'>)",
        "<?xml version=\"1.0\"?><!-- width=\"99\" -->\n<svg\n\twidth=\"6\"\theight=\"4\">",
        R"(<svg stroke-width="3" viewBox="0 0 30 20" width="15" height="10">)", R"(<svg width="2cm" height="1cm">)",
        R"(<svg width="50%" height="40" viewBox="0 0 8 4">)", R"(<svg viewBox="0 0 30 20">)"}) {
    const std::string document = root + "<rect width=\"1\" height=\"1\"/></svg>";
    EXPECT_EQ(Image::SizeOfSvg(document), drawnSize(document)) << root;
  }
  EXPECT_FALSE(Image::SizeOfSvg("<html>Not found</html>"));
  EXPECT_FALSE(Sprite::FromSvg(R"(<svg width="-1" height="0">)"));
  // A width far beyond what an integer holds gives no size at all.
  EXPECT_FALSE(Image::SizeOfSvg(R"(<svg width="1e30" height="4">)"));
}

TEST_F(DrawingTest, MasksCutDrawingAndTouches) {
  Node& outer = NodeAt({{0, 0}, {1000, 200}});
  // The outer mask ends at y = 200, through the middle of the round one, so both have to cut the
  // content together.
  outer.Add<Mask>();
  Node& round = NodeAt(kSquare, outer);
  // The shape lets touches through, so a hit inside it can come from the content alone.
  round.Add<Shape>({.color = kRed, .corners = Corners::Round(), .blocksTouch = false});
  // The shape lends the mask its outline and is not drawn itself, which is why no red is expected.
  round.Add<Mask>({.shaped = true, .showsGraphic = false});
  // Measured from the lower left of its parent at (100, 100), so it covers 0 to 250 across and 0
  // to 500 up. The round mask cuts that at 100 on the left and below, the outer one at 200 above.
  Node& content = NodeAt({{-100, -100}, {150, 400}}, round);
  content.Add<Shape>({.color = kGreen});
  Look();
  EXPECT_EQ(Painted(), (Rect{{100, 100}, {250, 200}}));
  // The circle's middle is (200, 200) and its radius 100. This point is about 127 away, so the
  // corner stays black.
  EXPECT_THAT(At(110, 110), Looks(kBlack));
  EXPECT_EQ(HitTest({200, 150}), &content);
  EXPECT_EQ(HitTest({50, 150}), nullptr);
  EXPECT_EQ(HitTest({200, 250}), nullptr);

  // With the shape off, the mask takes its outline from the picture added next. That one paints
  // just its lower left quarter, so the content shows from 100 to 200 both ways.
  round.Get<Shape>()->SetEnabled(false);
  round.Add<Picture>(
      {.sprite = Sprite::FromSvg(R"(<svg width="2" height="2"><rect y="1" width="1" height="1"/></svg>)")});
  Look();
  EXPECT_EQ(Painted(), (Rect{{100, 100}, {200, 200}}));
}

TEST_F(DrawingTest, ASortingOverrideLiftsANodeOverLaterOnesAndOutOfMasks) {
  Node& list = NodeAt({{100, 100}, {300, 200}});
  list.Add<Mask>();
  // In the canvas this is 100 to 300 both ways, of which the list's mask leaves the lower half.
  Node& target = NodeAt({{0, 0}, {200, 200}}, list);
  target.Add<Shape>({.color = kGreen});
  Node& overlay = NodeAt({{0, 0}, {500, 500}});
  overlay.Add<Shape>({.color = kBlue});
  // The topmost node comes first. No picture has been drawn yet: a hit test works from the nodes
  // alone.
  EXPECT_THAT(HitTestAll({200, 150}), ElementsAre(&overlay, &target));

  SortingOverride& lift = target.Add<SortingOverride>();
  Look();
  // This point lies above the list's edge at 200 and under the overlay, so green here means that
  // the node has left both the mask and its place in the order.
  EXPECT_THAT(At(200, 250), Looks(kGreen));
  EXPECT_THAT(HitTestAll({200, 250}), ElementsAre(&target, &overlay));

  // Switching the override off puts the node back where the tree has it, beneath the overlay.
  lift.SetEnabled(false);
  Look();
  EXPECT_THAT(At(200, 150), Looks(kBlue));
  EXPECT_EQ(HitTest({200, 150}), &overlay);
}

TEST_F(DrawingTest, TouchesFollowTransformsAndPassThroughWhatDoesNotBlockThem) {
  Node& parent = NodeAt(kSquare);
  Group& group = parent.Add<Group>();
  // Turned by 90 degrees, the bar of 200 by 20 stands upright around (200, 200), from 190 to 210
  // across and 100 to 300 up. Hence (200, 290) hits it and (290, 200) does not, although the
  // unturned bar would give the opposite.
  Node& bar = parent.AddChild("Bar").SetSize({200, 20}).SetRotation(90).SetScale({-1, 1});
  // A colour that shows nothing still takes touches, and so does a group at opacity 0. Being seen
  // and being touched are separate.
  Shape& shape = bar.Add<Shape>({.color = Color::Clear()});
  bar.AddChild("Text").Add<Label>({.text = "Text"});
  group.SetOpacity(0);
  // This does not hide the bar from hit tests. Whether a node that was hit may be used is a
  // separate question, put to Group::AllowsInteraction.
  group.SetInteractable(false);
  EXPECT_EQ(HitTest({200, 200}), &bar);
  EXPECT_EQ(HitTest({200, 290}), &bar);
  EXPECT_EQ(HitTest({290, 200}), nullptr);
  EXPECT_FALSE(Group::AllowsInteraction(bar));

  // Five ways to take the bar out of reach, tried one at a time and undone before the next. A
  // scale of 0 leaves no area to hit, and the scale has to recover from it.
  const std::function<void(bool)> switches[] = {
      [&](bool on) { group.SetBlocksTouch(on); }, [&](bool on) { shape.SetBlocksTouch(on); },
      [&](bool on) { shape.SetEnabled(on); }, [&](bool on) { parent.SetActive(on); },
      [&](bool on) { parent.SetScale(on ? 1 : 0); }};
  for (const auto& turn : switches) {
    turn(false);
    EXPECT_EQ(HitTest({200, 200}), nullptr);
    turn(true);
    EXPECT_EQ(HitTest({200, 200}), &bar);
  }
}

TEST_F(DrawingTest, HitTestsOfABatchAnswerFromTheTreeAsItStoodAtTheFirst) {
  Node& button = NodeAt(kSquare);
  button.Add<Shape>();
  {
    const HitTestBatch batch;
    EXPECT_EQ(HitTest({200, 200}), &button);
    // The button is gone from the tree, but the answers within the batch still come from the state
    // that the first hit test saw.
    button.SetActive(false);
    {
      // A batch inside another joins it: it takes no newer state, and its end does not end the
      // outer batch, as the hit after it shows.
      const HitTestBatch inner;
      EXPECT_EQ(HitTest({200, 200}), &button);
    }
    EXPECT_THAT(HitTestAll({200, 200}), ElementsAre(&button));
  }
  // With the outer batch ended, the hidden button is no longer found.
  EXPECT_EQ(HitTest({200, 200}), nullptr);
}

TEST_F(DrawingTest, AWideWindowShowsTheCanvasBetweenBars) {
  Screen::Resize({1000, 416});
  // Far larger than the canvas, so whatever stays black is a bar and not an uncovered part of the
  // canvas.
  Root().AddChild("Wide").SetSize({9000, 9000}).Add<Shape>();
  Look();
  // At a height of 416 the canvas is 234 wide, nine to sixteen, and stands in the middle: (1000 -
  // 234) / 2 = 383 to 617.
  EXPECT_EQ(Painted(), (Rect{{383, 0}, {617, 416}}));
  EXPECT_EQ(HitTest({-10, 100}), nullptr);
}

TEST_F(DrawingTest, AMaterialShadesByItsOwnPropertiesAndKeepsDrawingWhenItReadsTheTime) {
  // The place runs from 0 to 1 across the graphic, so an edge of 0.25 paints the first 50 of the
  // square's 200 units: 140 is red and 200 still white.
  const Material wipe("Wipe", "vec4 Shade(vec4 color, vec2 place) { return place.x < _Edge ? _Paint : color; }",
                      {{"_Edge", 0.25f}, {"_Paint", kRed}});
  Shape& first = NodeAt(kSquare).Add<Shape>();
  Shape& second = NodeAt({{400, 100}, {600, 300}}).Add<Shape>();
  first.SetMaterial(wipe);
  second.SetMaterial(wipe);
  // A property set on a graphic is that graphic's own. The second edge moves to 0.75 and covers
  // its middle, while the first, with the same material, keeps 0.25.
  second.SetMaterialProperty("_Edge", 0.75f);
  Look();
  EXPECT_THAT(At(140, 200), Looks(kRed));
  EXPECT_THAT(At(200, 200), Looks(kWhite));
  EXPECT_THAT(At(500, 200), Looks(kRed));
  // A property keeps the type it was declared with, so a colour for a number is refused.
  EXPECT_THROW(first.SetMaterialProperty("_Edge", kBlue), std::invalid_argument);

  // Reading _Time makes the picture differ from frame to frame, so 30 frames mean 30 drawings with
  // nothing else changed. About half a second has passed at the look that follows, which halves
  // the white.
  first.SetMaterial(Material("Dawn", "vec4 Shade(vec4 color, vec2 place) { return color * _Time; }"));
  const auto drawn = Renderer::FramesDrawn();
  RunFrames(30);
  EXPECT_EQ(Renderer::FramesDrawn(), drawn + 30);
  Look();
  EXPECT_THAT(At(200, 200), Looks(kWhite * 0.5f));
}

/// Two by two, bottom row first: red kept at alpha 0 and blue, then green at alpha 0 and white.
Image DataRows() {
  Image rows({2, 2});
  rows.At(0, 0) = {255, 0, 0, 0};
  rows.At(1, 0) = {0, 0, 255, 255};
  rows.At(0, 1) = {0, 255, 0, 0};
  rows.At(1, 1) = {255, 255, 255, 255};
  return rows;
}

Material ShowData(const SharedTexture& data) {
  // Puts alpha at 1 in what is drawn, so that the stored colours show even where the data's own
  // alpha is 0.
  return Material("ShowData", "vec4 Shade(vec4 color, vec2 place) { return vec4(texture(_Data, place).rgb, 1.0); }",
                  {{"_Data", data}});
}

TEST_F(DrawingTest, ADataTextureReachesAMaterialByteForByteWithItsFirstRowAtTheBottom) {
  Shape& shape = NodeAt(kSquare).Add<Shape>();
  // Two by two pixels over 200 units make each 100 wide, with the border at 200. The points at 198
  // and 202 stand right beside it and still have to show pure colours.
  shape.SetMaterial(ShowData(DataTexture::FromRows(DataRows())));
  Look();
  EXPECT_THAT(At(110, 110), Looks(kRed)) << "a colour at alpha 0 is not premultiplied away";
  EXPECT_THAT(At(198, 110), Looks(kRed)) << "nor blended with its neighbour";
  EXPECT_THAT(At(202, 110), Looks(kBlue));
  EXPECT_THAT(At(110, 202), Looks(kGreen));
  EXPECT_THAT(At(290, 290), Looks(kWhite));

  Image changed = DataRows();
  changed.At(0, 0) = {0, 0, 0, 255};
  shape.SetMaterialProperty("_Data", DataTexture::FromRows(changed));
  Look();
  EXPECT_THAT(At(110, 110), Looks(kBlack)) << "a changed row is a new texture, drawn at once";
}

TEST_F(DrawingTest, AShippedDataPictureIsTurnedOnceAndKeepsItsIdentityWhileHeld) {
  Image topDown = DataRows();
  // Picture files begin with their top row, so the rows are turned before writing. Loading turns
  // them back, and a second turn or none would swap red and green.
  topDown.FlipVertically();
  const Path file = DataFolder() / "rows.png";
  topDown.WritePng(file);

  const SharedTexture loaded = DataTexture::Load(file.string());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Size(), PixelSize(2, 2));
  EXPECT_EQ(loaded->Paint(), DataRows()) << "its bottom row comes first, and its bytes are as written";
  // While the first texture is held, loading the file again gives the very same object and not an
  // equal one.
  EXPECT_EQ(DataTexture::Load(file.string()), loaded);
  EXPECT_EQ(DataTexture::Load((DataFolder() / "rows").string())->Paint(), DataRows()) << "a PNG by its bare name";

  NodeAt(kSquare).Add<Shape>().SetMaterial(ShowData(loaded));
  Look();
  EXPECT_THAT(At(110, 110), Looks(kRed));
  EXPECT_THAT(At(110, 290), Looks(kGreen));

  Files::Write(DataFolder() / "no.png", "not a picture");
  EXPECT_EQ(DataTexture::Load((DataFolder() / "no.png").string()), nullptr);
  EXPECT_EQ(DataTexture::Load("mosaic/none.png"), nullptr);
  // One for the file that is no picture and one for the file that is not there. Both give a null
  // texture and no exception.
  EXPECT_EQ(CountLogged("Cannot read the data picture"), 2);
}

TEST_F(DrawingTest, RedrawingOnlyWhatChangedGivesThePictureOfAWholeRedraw) {
  Screen::Resize({468, 832});
  Root().AddChild("Back").Stretch().Add<Shape>({.color = kBlue, .bottomColor = kBlack});
  Node& card = NodeAt({{100, 100}, {700, 700}});
  Shape& shape = card.Add<Shape>({.color = kGreen.WithAlpha(0.5f), .corners = 60});
  card.Add<Mask>({.shaped = true, .showsGraphic = false});
  Node& flag = NodeAt({{-50, -50}, {300, 300}}, card);
  Picture& image = flag.Add<Picture>({.sprite = Flag()});
  Label& label = NodeAt({{0, 200}, {600, 400}}, card).Add<Label>({.text = "Level 6"});
  Shape& corner = NodeAt({{400, 780}, {440, 820}}).Add<Shape>({.color = kRed});
  // These run one after another on the same scene, so the order matters: the card, which holds the
  // flag and the label, is destroyed last. The first does nothing, since the scene just built is
  // itself the change from the picture before.
  const std::function<void()> changes[] = {
      [] {},
      [&] { label.SetText("Level 9"); },
      [&] {
        label.SetText("Level 12");
        corner.SetColor(kGreen);
      },
      [&] { image.SetSprite(Sprite::Load("art/coin.svg")); },
      [&] { shape.SetCorners(300); },
      [&] { flag.SetRotation(30).SetPosition({300, 300}); },
      [&] { flag.BringToFront(); },
      [&] { flag.SetActive(false); },
      [&] { card.Destroy(); },
  };
  for (const auto& change : changes) {
    const Image before = picture;
    change();
    Look();
    // Makes sure that the change can be seen at all, or the comparison below would prove little.
    // The pointer difference in the message is the number of the change.
    EXPECT_TRUE(picture != before) << "change " << &change - changes;
    const DrawList frame = Renderer::LastFrame();
    const Rect whole{{0, 0}, frame.size};
    // Naming the whole frame as the changed area draws everything afresh. The result has to match
    // what Look made by drawing just the changed parts over the picture before.
    EXPECT_TRUE(picture == Service<RenderBackend>().Capture(frame, {&whole, 1})) << "change " << &change - changes;
  }
}

TEST_F(DrawingTest, APictureTakenAfterFramesThatWentUnseenShowsWhatEachOfThemChanged) {
  Shape& left = NodeAt({{100, 100}, {200, 200}}).Add<Shape>({.color = kRed});
  Shape& right = NodeAt({{500, 500}, {600, 600}}).Add<Shape>({.color = kRed});
  Look();
  // Each of the two frames changes one square and no picture is taken in between. If the later
  // frame's areas replaced the earlier one's, the left square would still be red.
  left.SetColor(kGreen);
  RunFrames();
  right.SetColor(kBlue);
  RunFrames();
  Look();
  EXPECT_THAT(At(150, 150), Looks(kGreen));
  EXPECT_THAT(At(550, 550), Looks(kBlue));
}

// A game without a window takes up the context and shaders of the one before it in the process, whose picture is
// still there: its first picture is drawn whole all the same.
TEST(NullBackendTest, TheFirstPictureOfAGameIsItsOwnWholeAfterTheContextOfTheGameBefore) {
  const DrawList red{.size = {8, 8}, .background = kRed};
  const Rect whole{{0, 0}, red.size};
  // A backend that lives for this one call leaves a red picture behind.
  NullBackend().Capture(red, {&whole, 1});
  NullBackend next;
  // No area is named as changed, which for a later picture would leave it as it was. For a
  // backend's first picture everything must be drawn regardless, or the red would show through.
  const Image picture = next.Capture({.size = red.size, .background = kBlue}, {});
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{4, 4}, std::pair{7, 7}}) {
    EXPECT_THAT(picture.At(x, y), Looks(kBlue)) << x << ", " << y;
  }
}

TEST_F(DrawingTest, AFrameIsDrawnOnlyWhenSomethingChanged) {
  Shape& shape = NodeAt(kSquare).Add<Shape>({.color = kRed});
  Label& label = NodeAt(kSquare).Add<Label>({.text = "Still"});
  RunFrames();
  const auto drawn = Renderer::FramesDrawn();
  // Setting a value that is already there is not a change, so these ten frames draw nothing.
  shape.SetColor(kRed);
  label.SetText("Still");
  RunFrames(10);
  EXPECT_EQ(Renderer::FramesDrawn(), drawn);
  // One change costs one drawing, however many frames follow it.
  shape.SetAlpha(0.5f);
  RunFrames(10);
  EXPECT_EQ(Renderer::FramesDrawn(), drawn + 1);
}

// A scene that a frame loads is built in that frame, laid out in the next, its texts shaped, before anything of it
// starts, started in the one after, and shown, whole, in a later one, once its textures are painted. Until then the
// screen keeps the scene before it, work that came back waits and is taken in the two frames after the first picture
// (the finished work, then the answers), and work that waits for a frame with room waits for all of it. A screen that
// paints nothing ahead shows the scene in the frame after its start.
TEST_F(DrawingTest, ASceneLoadedByAFrameIsShownWholeOnceItsTexturesArePaintedAndWhatCameBackWaits) {
  /// A screen that draws what it is given, and tells what its last frame had to paint.
  class DrawingScreen final : public RenderBackend {
   public:
    explicit DrawingScreen(bool paintsAhead) : _paintsAhead(paintsAhead) {}

    void Present(const DrawList& frame, std::span<const Rect> changed) override {
      ++presented;
      batches = frame.batches.size();
      // Counted before the frame is passed on, because drawing it paints the textures that are
      // still missing.
      unpainted = static_cast<int>(std::ranges::count_if(
          frame.batches, [](const Batch& batch) { return batch.texture && batch.texture->NeedsPainting(); }));
      _drawing.Present(frame, changed);
    }
    Image Capture(const DrawList& frame, std::span<const Rect> changed) override {
      return _drawing.Capture(frame, changed);
    }
    // Tells the renderer whether painting textures ahead is of use to this screen. The two rounds
    // of the test differ by this answer.
    bool DrawsPresentedFrames() const override { return _paintsAhead; }
    int presented = 0;
    std::size_t batches = 0;
    int unpainted = 0;

   private:
    NullBackend _drawing;
    bool _paintsAhead;
  };
  /// Notes its start.
  class Starter final : public Component {
   public:
    explicit Starter(bool& started) : _started(started) {}

   private:
    void OnStarted() override { _started = true; }
    bool& _started;
  };
  Provide<HttpTransport>(std::make_shared<InProcessTransport>([](const HttpRequest&) { return HttpReply{}; }));
  bool started = false;
  std::string title;
  std::vector<std::string> came;
  std::optional<Task<HttpResponse>> answer;
  std::optional<Task<>> withRoom;
  Label* label = nullptr;
  // Builds the scene and, from within, sets off one piece of each kind of work that has to wait: a
  // posted call, a request and a task that needs a frame with room. Their arrival can then be told
  // apart.
  Scenes::Register("Level", {this, [&](Node& root) {
                               Node& heading = NodeAt({{100, 100}, {700, 200}}, root);
                               label = &heading.Add<Label>({.text = title, .color = kWhite});
                               // Fitted to its text, which its layout shapes.
                               heading.Add<SizeFitter>({.width = true});
                               NodeAt(kSquare, root).Add<Picture>({.sprite = Flag()});
                               root.Add<Starter>(started);
                               PostToMainThread([&] { came.emplace_back("while built"); });
                               answer = Http::Send({.url = "https://a.test/"});
                               withRoom = NextFrameWithRoom();
                             }});
  NodeAt(kSquare).Add<Shape>({.color = kRed});
  for (const bool paintsAhead : {true, false}) {
    SCOPED_TRACE(paintsAhead ? "a screen that paints ahead" : "a screen that draws nothing");
    const auto screen = std::make_shared<DrawingScreen>(paintsAhead);
    Provide<RenderBackend>(screen);
    title = paintsAhead ? "Lurbin" : "Level 2";
    started = false;
    came.clear();
    // Lets the new screen show the present scene first, so that the count taken next changes with
    // the new scene alone.
    RunFrames();
    const int before = screen->presented;

    Scenes::Load("Level");
    // Posted outside the scene and before the frame that builds it, yet it is held back just like
    // the one posted by the builder, and comes before it.
    PostToMainThread([&] { came.emplace_back("before"); });
    RunFrames();
    EXPECT_FALSE(started) << "the building frame only builds";
    EXPECT_FALSE(label->IsShaped());
    RunFrames();
    EXPECT_FALSE(started) << "the frame that wakes it starts nothing of it";
    EXPECT_FALSE(label->IsShaped()) << "nor lays it out";
    RunFrames();
    EXPECT_FALSE(started) << "the frame that lays it out starts nothing of it";
    EXPECT_TRUE(label->IsShaped());
    RunFrames();
    EXPECT_TRUE(started);
    EXPECT_EQ(screen->presented, before) << "the frames that wake, lay out and start it show nothing";
    // Four frames have run since the load. A screen that paints nothing ahead shows the scene in
    // the fifth, while one that does may need more, up to the bound of ten.
    int frames = 4;
    while (screen->presented == before && frames < 10) {
      EXPECT_THAT(came, IsEmpty());
      RunFrames();
      ++frames;
    }
    ASSERT_EQ(screen->presented, before + 1) << "shown after " << frames << " frames";
    // The text and the flag have a texture each and so a batch each: both are there in the first
    // frame shown.
    EXPECT_EQ(screen->batches, 2u);
    if (paintsAhead) EXPECT_EQ(screen->unpainted, 0) << "its textures were painted ahead";
    if (!paintsAhead) EXPECT_EQ(frames, 5);
    EXPECT_THAT(came, IsEmpty()) << "the frame that shows it only shows it";
    RunFrames();
    EXPECT_THAT(came, ElementsAre("before", "while built"));
    EXPECT_FALSE(answer->IsDone()) << "the answers come a frame after the finished work";
    RunFrames();
    EXPECT_TRUE(answer->IsDone());
    EXPECT_FALSE(withRoom->IsDone());
    RunFrames();
    EXPECT_TRUE(withRoom->IsDone());
  }
}

TEST_F(DrawingTest, AChangeBehindAnOpaqueCardPresentsNoFrameAndOneThatShowsDoes) {
  /// Counts the frames that reach the screen.
  class CountingBackend final : public RenderBackend {
   public:
    // Takes the backend that does the drawing and stands in front of it, so that counting does not
    // change what is drawn.
    explicit CountingBackend(std::shared_ptr<RenderBackend> screen) : _screen(std::move(screen)) {}
    void Present(const DrawList& frame, std::span<const Rect> changed) override {
      ++presented;
      _screen->Present(frame, changed);
    }
    Image Capture(const DrawList& frame, std::span<const Rect> changed) override {
      return _screen->Capture(frame, changed);
    }
    int presented = 0;

   private:
    std::shared_ptr<RenderBackend> _screen;
  };
  const auto backend = std::make_shared<CountingBackend>(std::make_shared<NullBackend>());
  Provide<RenderBackend>(backend);

  Node& behind = NodeAt({{300, 300}, {500, 500}});
  Shape& hiddenShape = behind.Add<Shape>({.color = kRed});
  // The card comes later in the tree and so lies on top. It is opaque and covers 100 to 700 both
  // ways, with the node behind well inside.
  Shape& card = NodeAt({{100, 100}, {700, 700}}).Add<Shape>({.color = kWhite, .corners = 60, .lip = 20});
  RunFrames();
  const int presented = backend->presented;
  // Scaled by 1.2 the node behind covers 280 to 520. Moved by 150 it covers 430 to 670 across,
  // still under the card's solid part, so none of these changes can be seen.
  const std::function<void()> hidden[] = {
      [&] { behind.SetScale(1.2f); },
      [&] { behind.SetPosition(behind.Position() + Vec2(150, 0)); },
      [&] { hiddenShape.SetColor(kBlue); },
  };
  for (const auto& change : hidden) {
    change();
    RunFrames();
    EXPECT_EQ(backend->presented, presented) << "change " << &change - hidden;
  }
  // A picture asked for after the unseen changes still has the card over the middle, with nothing
  // of them showing through.
  Look();
  EXPECT_THAT(At(400, 400), Looks(kWhite));

  // The half-transparent card lets what is behind it show. In the last change two settings are
  // made together, and they still cost one frame.
  const std::function<void()> shown[] = {
      [&] { behind.SetPosition({110, 110}); },  // Into the card's rounded corner.
      [&] { card.SetAlpha(0.5f); },
      [&] {
        card.SetAlpha(1);
        card.GetNode().SetActive(false);
      },
  };
  for (const auto& change : shown) {
    const int before = backend->presented;
    change();
    RunFrames();
    EXPECT_EQ(backend->presented, before + 1) << "change " << &change - shown;
  }
}

/// Whether two frames hold the same quads in the same batches and clips; the times they were made at may differ.
testing::AssertionResult AreTheSame(const DrawList& made, const DrawList& whole) {
  if (made.size != whole.size || made.background != whole.background) {
    return testing::AssertionFailure() << "another size or background";
  }
  // The numbers are compared first, so the loops below can use one index for both frames.
  if (made.quads.size() != whole.quads.size() || made.batches.size() != whole.batches.size() ||
      made.clips.size() != whole.clips.size()) {
    return testing::AssertionFailure() << made.quads.size() << " quads, " << made.batches.size() << " batches and "
                                       << made.clips.size() << " clips instead of " << whole.quads.size() << ", "
                                       << whole.batches.size() << " and " << whole.clips.size();
  }
  for (std::size_t i = 0; i < made.quads.size(); ++i) {
    // Compares the bytes, with no tolerance: a quad drawn again in place must carry exactly the
    // numbers that a whole build gives it.
    if (std::memcmp(&made.quads[i], &whole.quads[i], sizeof(Quad)) != 0) {
      return testing::AssertionFailure() << "quad " << i << " differs";
    }
  }
  for (std::size_t i = 0; i < made.batches.size(); ++i) {
    const Batch& a = made.batches[i];
    const Batch& b = whole.batches[i];
    if (a.firstQuad != b.firstQuad || a.quadCount != b.quadCount || a.clip != b.clip || a.texture != b.texture ||
        a.material != b.material || a.features != b.features || a.hasLargeQuad != b.hasLargeQuad) {
      return testing::AssertionFailure() << "batch " << i << " differs";
    }
  }
  for (std::size_t i = 0; i < made.clips.size(); ++i) {
    const Clip& a = made.clips[i];
    const Clip& b = whole.clips[i];
    // Whether both have a shape is settled first, so when the last part looks into one shape the
    // other is there too.
    if (a.bounds != b.bounds || a.shape.has_value() != b.shape.has_value() ||
        (a.shape && (a.shape->box != b.shape->box || a.shape->texture != b.shape->texture))) {
      return testing::AssertionFailure() << "clip " << i << " differs";
    }
  }
  return testing::AssertionSuccess();
}

// A frame whose only changes are a few nodes' moves and graphics' looks, as a breath or a pulse, and the time of
// animated materials, as a shine's, draws only those graphics again, into the frame on screen, and hands the screen
// only what that changed: the frame is the one a whole build makes, and so is the picture. A change that batches
// otherwise, moves a clip, or shows what a whole build left out makes the frame whole.
TEST_F(DrawingTest, AFrameThatOnlyMovesRecoloursOrShinesAFewGraphicsRedrawsThemIntoTheFrameAWholeBuildMakes) {
  // The second round lays an animated light over the button's edge. It changes in every frame, so
  // the other changes have to be patched in together with it.
  for (const bool shines : {false, true}) {
    Node& scene = Root().AddChild("Scene").Stretch();
    scene.AddChild("Back").Stretch().Add<Shape>({.color = kBlue, .bottomColor = kBlack});
    Node& button = NodeAt({{300, 900}, {870, 1100}}, scene);
    button.Add<Shape>({.color = kGreen, .corners = 60, .lip = 20});
    Label& title = button.AddChild("Title").Stretch().Add<Label>({.text = "Level 6"});
    if (shines) {
      // A light over the button's edge that changes in every frame.
      NodeAt({{200, 850}, {500, 1000}}, scene)
          .Add<Shape>({.color = kWhite.WithAlpha(0.5f), .corners = 30})
          .SetMaterial(
              Material("Glint", "vec4 Shade(vec4 color, vec2 place) { return color * fract(_Time + place.x); }"));
    }
    Node& card = NodeAt({{100, 100}, {700, 700}}, scene);
    card.Add<Shape>({.color = kWhite, .corners = 40});
    card.Add<Mask>({.shaped = true});
    Node& flag = NodeAt({{50, 50}, {250, 250}}, card);
    flag.Add<Picture>({.sprite = Flag()});
    Shape& cursor = NodeAt({{800, 200}, {900, 300}}, scene).Add<Shape>({.color = kRed, .corners = 10});
    // A small graphic that no case touches. It is switched on or off before each case to force a
    // frame built whole.
    Node& marker = NodeAt({{0, 0}, {10, 10}}, scene);
    marker.Add<Shape>({.color = kRed});

    struct Case {
      const char* name;
      std::function<void()> change;
      bool isRedrawnInPlace;
    };
    // The cases share one scene and keep what those before them did, so their order counts: the
    // scale back from nothing needs the scale to nothing, and the second breath goes to 1.05
    // because the first left the button at 1.03.
    const Case cases[] = {
        {"the time alone", [] {}, true},
        {"a breath", [&] { button.SetScale(1.03f); }, true},
        {"a pulse", [&] { cursor.SetAlpha(0.6f); }, true},
        {"a breath and a pulse",
         [&] {
           button.SetScale(1.05f);
           cursor.SetAlpha(0.8f);
         },
         true},
        {"a move inside a mask", [&] { flag.SetPosition(flag.Position() + Vec2(20, 10)); }, true},
        {"a new text", [&] { title.SetText("Level 7"); }, false},
        {"a mask's move", [&] { card.SetPosition(card.Position() + Vec2(10, 0)); }, false},
        {"a move out of the mask", [&] { flag.SetPosition({-1000, 0}); }, false},
        {"a graphic brought to the front", [&] { cursor.GetNode().BringToFront(); }, false},
        {"a scale to nothing", [&] { button.SetScale(0); }, false},
        {"a scale back from nothing", [&] { button.SetScale(1); }, false},
    };
    for (const Case& test : cases) {
      const std::string name = fmt::format("{}{}", test.name, shines ? ", with a shine" : "");
      // Without a shine nothing asks for that frame.
      if (!shines && std::string_view(test.name) == "the time alone") continue;
      // Each from a frame built whole, once a label scaled before has come to rest and taken its sharper raster.
      marker.SetActive(!marker.IsActiveSelf());
      RunFrames(5);
      // The screen's picture, which the frame after the change draws into where it changed.
      Service<RenderBackend>().Capture(Renderer::LastFrame(), {});
      // Read after the scene has settled, so that the one frame run below accounts for the whole
      // difference.
      const std::int64_t drawn = Renderer::FramesDrawn();
      const std::int64_t redrawnInPlace = Renderer::FramesPatched();
      test.change();
      RunFrames();
      EXPECT_EQ(Renderer::FramesDrawn(), drawn + 1) << name;
      // Both ways count as one frame drawn. This counter alone tells whether it was patched or
      // built whole.
      EXPECT_EQ(Renderer::FramesPatched(), redrawnInPlace + (test.isRedrawnInPlace ? 1 : 0)) << name;
      // A copy, since the redraw below replaces the renderer's last frame.
      const DrawList made = Renderer::LastFrame();
      // No changed area is named, so this is the picture that presenting the frame has left on the
      // screen.
      const Image shown = Service<RenderBackend>().Capture(made, {});
      // Asks for a frame built whole from the same, unchanged scene, to compare the patched one
      // with. With the shine its time is later, which AreTheSame leaves out.
      Screen::RequestRedraw();
      RunFrames();
      EXPECT_TRUE(AreTheSame(made, Renderer::LastFrame())) << name;
      const Rect whole{{0, 0}, made.size};
      // Uses the same frame, and so the same time, as the picture on screen, or the shine would
      // differ between the two.
      EXPECT_TRUE(shown == Service<RenderBackend>().Capture(made, {&whole, 1})) << name;
    }
    scene.Destroy();
  }
}

// An animated material that says when it rests draws in every frame while it moves, and once more as it comes to
// rest; meanwhile the loop waits for the moment it moves again. The screen shows the picture of the frame throughout.
TEST_F(DrawingTest, AShineThatRestsDrawsOnlyWhileItMovesAndTheLoopWaitsForItsNextRun) {
  // Lit in the first half of every second, plain in the second.
  Material glint("Blink", "vec4 Shade(vec4 color, vec2 place) { return fract(_Time) < 0.5 ? color * 0.5 : color; }");
  // The rest is registered under the material's name and has to agree with its shader, which
  // changes nothing visible between the half and the end of a second.
  SetMaterialRest("Blink", [](const Material&, double time) { return SecondsAtRestBetweenRuns(time, 0, 1, 0, 0.5); });
  NodeAt(kSquare).Add<Shape>({.color = kWhite}).SetMaterial(glint);
  RunFrames();
  // How far the clock is into its second, from 0 to just under 1: the same part of the time that
  // the shader looks at.
  const auto intoSecond = [] { return Time::RealtimeSinceStartup() - std::floor(Time::RealtimeSinceStartup()); };
  // What the frames presented since the last look drew, against the whole frame.
  const auto showsTheFrame = [] {
    const DrawList& shown = Renderer::LastFrame();
    const Rect whole{{0, 0}, shown.size};
    return Service<RenderBackend>().Capture(shown, {}) == Service<RenderBackend>().Capture(shown, {&whole, 1});
  };
  for (int second = 0; second < 2; ++second) {
    // Stops in the last twentieth of the lit half. A tenth of a second later the time is between
    // 0.55 and 0.6, so the change to plain falls in between and must have been drawn.
    LoopOf(*this).RunUntil([&] { return intoSecond() > 0.45 && intoSecond() < 0.5; }, 2);
    EXPECT_TRUE(showsTheFrame()) << "lit, in second " << second;
    LoopOf(*this).RunFor(0.1);
    EXPECT_TRUE(showsTheFrame()) << "plain again, in second " << second;
    // At 0.56, for example, the loop should ask to wait for 0.44 seconds, up to the next whole
    // second.
    EXPECT_NEAR(IdleSeconds(), 1 - intoSecond(), 0.02) << "waits for the next run";
    const std::int64_t drawn = Renderer::FramesDrawn();
    // Runs to 0.95, close to the end of the rest but still within it.
    LoopOf(*this).RunFor(0.95 - intoSecond());
    EXPECT_EQ(Renderer::FramesDrawn(), drawn) << "draws nothing while it rests";
    // From 0.95 this leads to 1.2, so the light moves for 0.2 seconds, and at least 12 frames have
    // to be drawn in them.
    LoopOf(*this).RunFor(0.25);
    EXPECT_GE(Renderer::FramesDrawn(), drawn + 12) << "draws in every frame once it moves";
    EXPECT_TRUE(showsTheFrame()) << "lit again, in second " << second;
  }
}

TEST_F(DrawingTest, AVisualCopyLooksTheSameAndTakesNoTouches) {
  // At half scale the holder's 600 units cover 250 to 550. The copy goes under the root, without
  // this parent, and has to bring the scale and the place along.
  Node& holder = NodeAt({{100, 100}, {700, 700}}).SetScale(0.5f);
  Node& card = holder.AddChild("Card").Stretch(Insets::All(40));
  card.Add<Shape>({.color = kRed, .corners = 50, .lip = 20});
  card.Add<Mask>({.shaped = true});
  NodeAt({{-40, -40}, {200, 200}}, card).Add<Picture>({.sprite = Flag()});
  card.AddChild("Text").Stretch().Add<Label>({.text = "Copy", .color = kGreen});
  // A hidden child with a plain shape, which would show over the card if the copy made it visible.
  card.AddChild("Hidden").SetActive(false).Add<Shape>();
  Look();
  const Image original = picture;

  CopyVisuals(card, Root());
  // With the original destroyed, what the next look shows can come from the copy alone.
  holder.Destroy();
  Look();
  EXPECT_TRUE(picture == original);
  // The point is in the middle of the copied card, yet nothing there takes the touch.
  EXPECT_EQ(HitTest({400, 400}), nullptr);
}

TEST_F(DrawingTest, ParticlesFlyBehindLaterNodesAndEnd) {
  // A node without extent, so the particles start at the point (200, 200) and fly straight up.
  auto& sparks = NodeAt({{200, 200}, {200, 200}})
                     .Add<ParticleEmitter>({.colors = {kRed},
                                            .burst = 3,
                                            .rate = 10,
                                            .duration = 1.05f,
                                            .lifetime = {2},
                                            .size = {20},
                                            .direction = {90},
                                            .speed = {100}});
  // Comes later in the tree and covers everything from x = 200 to the right, which hides the right
  // half of each particle.
  NodeAt({{200, 0}, {400, 900}}).Add<Shape>({.color = kBlue});
  sparks.Play();
  RunFor(1.2);
  // Three from the burst and ten from the rate: 10 a second for 1.05 seconds makes 10.5, of which
  // 10 are whole. With a lifetime of 2 seconds none has ended yet.
  EXPECT_EQ(sparks.ParticleCount(), 13);
  Look();
  const Rect red = Painted([](Pixel p) { return p.r > 0; });
  // Particles are 20 wide around x = 200 and blue hides the right half, which leaves 10. The first
  // have risen 100 * 1.2 = 120 to 320, and half their size makes the top 330.
  EXPECT_EQ(red.Width(), 10);
  EXPECT_EQ(red.max.y, 330);
  // The last particle starts by 1.05 and lives for 2 seconds, so at 3.2 nothing is left and the
  // emitter has stopped.
  RunFor(2);
  EXPECT_FALSE(sparks.IsPlaying());
}

TEST(ChangedAreasTest, ABoxInsideAnAreaLeavesTheAreasAsTheyWereWithThatOneLastAsAJoinLeavesThem) {
  const Rect left{{0, 0}, {100, 100}};
  const Rect right{{500, 0}, {600, 100}};
  std::vector<Rect> areas;
  IncludeArea(areas, left);
  IncludeArea(areas, right);
  // Lies within the left area, which therefore does not grow but moves to the end of the list.
  IncludeArea(areas, Rect{{10, 10}, {20, 20}});
  EXPECT_EQ(areas, (std::vector<Rect>{right, left}));
  // The widest of these boxes reaches 569, still within the right area, so a thousand of them add
  // nothing to the list and just move that area to its end.
  for (int box = 0; box < 1000; ++box) IncludeArea(areas, Rect{{510, 10}, {520.0f + box % 50, 20}});
  EXPECT_EQ(areas, (std::vector<Rect>{left, right}));
  // Reaches from 90 to 510 and so overlaps both areas. One box around all three takes their place,
  // from 0 to 600.
  IncludeArea(areas, Rect{{90, 0}, {510, 100}});
  EXPECT_EQ(areas, (std::vector<Rect>{Rect{{0, 0}, {600, 100}}}));
}

}  // namespace
}  // namespace Brackenhold::Testing
