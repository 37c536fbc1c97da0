// The grid's templates: a cell, a row of cells and the grid itself.
#include "engine/ui/group.h"
#include "game/board/grid/new_letter_cell.h"
#include "game/board/grid/new_word.h"
#include "game/board/grid/new_words_table.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Game::Board {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

namespace {

/// The cells are sized by their rows; this is only where they start.
constexpr float kCellSize = 180;
// A share of the starting cell size: 0.2 * 180 gives corners of 36.
constexpr float kCornerShare = 0.2f;
constexpr float kRowSpacing = 18;
constexpr Color kEmptyFace = kDeep.WithAlpha(0.45f);
constexpr Color kTypedOutline = kCream;

// The layers of a cell share their corners and take no touch, whatever `look` says about either.
Shape& AddLayer(Node& parent, std::string name, const Shape::Wiring& look) {
  Shape::Wiring shape = look;
  shape.corners = kCornerShare * kCellSize;
  shape.blocksTouch = false;
  return parent.AddChild(std::move(name)).Stretch().Add<Shape>(shape);
}

// The size is 90, half the starting cell, with 30 as its lower limit. `bottom` insets the box from
// below, so that the letter on the back is centred above the tile's lip.
Label& AddLetter(Node& parent, Color color, float bottom = 0) {
  const float size = std::round(0.5f * kCellSize);
  return parent.AddChild("Letter")
      .Stretch({.bottom = bottom})
      .Add<Label>({.color = color, .style = {.size = size, .minSize = size / 3, .opticalCenter = true}});
}

/// How a cell answers: a refused guess shakes it, a typed letter pops in, a submitted one punches, an erased one
/// shrinks away, and a win makes it jump.
struct CellFeedback {
  // The players are components on the cell's block; this only carries them to the cell's wiring.
  EffectPlayer& wrong;
  EffectPlayer& write;
  EffectPlayer& submit;
  EffectPlayer& erase;
  EffectPlayer& win;
};

// The players sit on the block but move nodes inside it. Shake and jump act on the card, so they
// do not disturb the place that the row gives the block. `typed` is the front's letter and
// `submitted` the back's.
CellFeedback AddFeedback(Node& block, Node& card, Node& front, Shape& face, Node& typed, Node& submitted) {
  // Runs to a fixed colour from whatever is there: writing leads to the typed outline, erasing
  // back to kLine, with which the face is built.
  const auto outlineOf = [&face](Color color, float duration) {
    return Effect::To(Tweens::OutlineColor(face), color, {.duration = duration});
  };
  auto& shake = block.Add<EffectPlayer>(
      {.effects = {Effect::Shake(Tweens::PositionX(card), {.strength = 22, .vibrato = 12}, {.duration = 0.4f})}});
  // Names both ends of the scale because erasing leaves the letter at 0: a new letter starts at
  // 0.55 and ends at full size, whatever came before.
  auto& write = block.Add<EffectPlayer>(
      {.effects = {Effect::Between(Tweens::Scale(typed), 0.55f, 1, {.duration = 0.14f, .ease = Ease::OutBack}),
                   Effect::Punch(Tweens::Scale(front), 0.08f, {.duration = 0.16f}), outlineOf(kTypedOutline, 0.08f)}});
  auto& submit =
      block.Add<EffectPlayer>({.effects = {Effect::Punch(Tweens::Scale(submitted), 0.12f, {.duration = 0.12f})}});
  auto& erase = block.Add<EffectPlayer>(
      {.effects = {Effect::To(Tweens::Scale(typed), 0, {.duration = 0.1f, .ease = Ease::InBack}),
                   outlineOf(kLine, 0.1f)}});
  // The jump is 0.25 * 180 = 45 units, worked out once from the starting size; it does not follow
  // a later change of the cell's size.
  auto& win = block.Add<EffectPlayer>(
      {.effects = {Effect::Punch(Tweens::PositionY(card), 0.25f * kCellSize, {.duration = 0.45f}, 2, 0.4f)}});
  return {.wrong = shake, .write = write, .submit = submit, .erase = erase, .win = win};
}

}  // namespace

// Nests a card with a front and a back inside a block: the row places the block, while the card
// shakes, jumps and carries the two faces. The layers are siblings in the order they are added, so
// moving a call changes what lies over what.
NewLetterCell& BuildLetterCell(Node& parent) {
  Node& block = parent.AddChild("LetterCell").SetSize(Vec2(kCellSize));
  Node& card = block.AddChild("Card").Stretch();

  Node& front = card.AddChild("Front").Stretch();
  Shape& face = AddLayer(front, "Face", {.color = kEmptyFace, .outlineWidth = kOutline, .outlineColor = kLine});
  // Alpha 0 keeps it invisible at first. The cell receives this layer as its front background,
  // while the outline effects work on the face beneath it.
  Shape& shade = AddLayer(front, "Shade", {.color = Color::White().WithAlpha(0)});
  Node& hint = front.AddChild("Hint").Stretch();
  AddLayer(hint, "Ring", {.color = kGold.WithAlpha(0.8f), .outlineWidth = 2 * kOutline, .hollow = true});
  Label& hintLetter = AddLetter(hint, kGold.WithAlpha(0.55f));
  // Ring and letter hang under one node, so the hint is switched on and off as a whole.
  hint.SetActive(false);
  Label& frontLetter = AddLetter(front, kCream);
  Shape& indicator = AddLayer(front, "Indicator", {.color = kMute, .outlineWidth = kOutline, .hollow = true});

  Node& back = card.AddChild("Back").Stretch();
  Shape& backFace = AddLayer(back, "Face", {.color = kGrey, .lip = kLipTile});
  // Hollow and separate from the face, so that the cell can colour outline and fill on their own.
  Shape& outline = AddLayer(back, "Outline", {.color = kGrey, .outlineWidth = kOutline, .hollow = true});
  // The inset equals the lip of the back's face, so the letter sits in the middle of the part
  // above it.
  Label& backLetter = AddLetter(back, NewLetterCell::SubmittedLetterColor, kLipTile);
  auto& faces = card.Add<TwoSidedCard>({.front = front, .back = back});

  const CellFeedback feedback = AddFeedback(block, card, front, face, frontLetter.GetNode(), backLetter.GetNode());
  // Only added here: its Play does nothing until Initialize has given it a face.
  auto& accents = block.Add<LetterRevealFeedback>();
  return block.Add<NewLetterCell>({.UIBlock = block,
                                   .rect = card,
                                   .frontLetterText = frontLetter,
                                   .backLetterText = backLetter,
                                   .hintLetterText = hintLetter,
                                   .frontSideBg = shade,
                                   .backSideBg = backFace,
                                   .backSideOutline = outline,
                                   .hintBackground = hint,
                                   .wrongColor = kGrey,
                                   .correctColor = kGreen,
                                   .wrongPlaceColor = kOrange,
                                   .wrongFeedback = feedback.wrong,
                                   .writeLetterFeedback = feedback.write,
                                   .submitLetterFeedback = feedback.submit,
                                   .deleteLetterFeedback = feedback.erase,
                                   .winCorrectWordFeedback = feedback.win,
                                   .twoSidedUI = faces,
                                   .correctSound = Sounds::kCorrect,
                                   .wrongPlaceSound = Sounds::kWrongPlace,
                                   .revealLetterHintSound = Sounds::kHint,
                                   .revealFeedback = accents,
                                   .typeIndicator = indicator});
}

Node& BuildScoreText(Node& parent) {
  Node& text = parent.AddChild("Bonus").SetSize({176, 68});
  text.Add<Shape>(
      {.color = kDeep, .corners = Corners::Round(), .outlineWidth = 4, .outlineColor = kGold, .blocksTouch = false});
  // The side insets keep the caption off the badge's round ends.
  AddText(text, "InGame/RowBonus", {.type = Type::Caption, .color = kGold, .size = kTextSmall})
      .GetNode()
      .Stretch({.left = kStep / 4, .right = kStep / 4});
  return text;
}

// Builds only the row and its layout. The cell and the bonus badge are handed over as functions,
// so that NewWord can make them when it needs them.
NewWord& BuildWordRow(Node& parent) {
  Node& row = parent.AddChild("Word");
  // The children keep their own sizes and the layout only spaces them: five cells at the starting
  // size take 5 * 180 + 4 * 18 = 972.
  auto& layout = row.Add<RowLayout>({.spacing = kRowSpacing, .widths = ChildSize::Own, .heights = ChildSize::Own});
  return row.Add<NewWord>({.rect = row,
                           .horizontalLayout = layout,
                           .content = row,
                           .lettercellTemplate = BuildLetterCell,
                           .scoreTextBlock = BuildScoreText});
}

// Builds a table without rows; NewWordsTable gets BuildWordRow as the template for them. The toast
// hangs under the area and not under the content, so the column neither places it nor counts it.
NewWordsTable& BuildWordsTable(Node& parent, Node* (*keyboardContent)()) {
  Node& area = parent.AddChild("WordsTable").Stretch();
  Node& content = area.AddChild("Content").Stretch();
  // Past the end of a full row, a win's bonus stands on each unused row, inside the screen.
  constexpr float kSides = 4 * kStep;
  // In the middle of the room above the keys: on a tall phone the rows fill the width and leave height over, which
  // under them stood as one empty band.
  auto& column =
      content.Add<ColumnLayout>({.spacing = 15,
                                 .padding = {.left = kSides, .right = kSides, .top = kStep / 2, .bottom = kStep / 2},
                                 .align = Anchor::kCenter,
                                 .widths = ChildSize::Own,
                                 .heights = ChildSize::Own,
                                 .countScale = true});

  // Under the rows, where it hides no clue.
  Node& toast = DockBottom(area.AddChild("HardModeToast"), 120, 0, kMargin);
  toast.Add<Shape>({.color = kDeep.WithAlpha(0.94f),
                    .corners = Corners::Round(),
                    .outlineWidth = kOutline,
                    .outlineColor = kOrange,
                    .blocksTouch = false});
  // The toast stays in the scene at opacity 0, and the effects below bring it in and out.
  auto& fade = toast.Add<Group>({.opacity = 0, .blocksTouch = false});
  LocalizedLabel& message = AddText(toast, "", {.type = Type::Body, .color = kCream});
  message.GetNode().Stretch({.left = kStep, .right = kStep});
  // Fades in over 0.2 s, stands at full opacity until 2.4 s and is gone at 2.75 s. The first
  // effect names its start, so a repeat during the fade begins from 0 again.
  auto& showToast =
      toast.Add<EffectPlayer>({.effects = {Effect::Between(Tweens::Opacity(fade), 0, 1, {.duration = 0.2f}),
                                           Effect::Punch(Tweens::Scale(toast), 0.06f, {.duration = 0.3f}),
                                           Effect::To(Tweens::Opacity(fade), 0, {.at = 2.4f, .duration = 0.35f})}});

  // The keyboard's function is passed on uncalled, so the keys need not exist yet when the table
  // is built.
  return area.Add<NewWordsTable>({.verticalLayout = column,
                                  .wordTemplate = BuildWordRow,
                                  .contentTransform = content,
                                  .wrongFeedback = showToast,
                                  .toastTerm = message,
                                  .generateTableAudio = Sounds::kGridBuilt,
                                  .keyboardContent = keyboardContent});
}

}  // namespace Brackenhold::Game::Board
