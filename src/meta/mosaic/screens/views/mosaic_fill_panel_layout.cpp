#include "engine/ui/group.h"
#include "foundation/feedback/haptic_events.h"
#include "foundation/feedback/sound_events.h"
#include "game/records/resource_type.h"
#include "game/resources/views/resource_counters.h"
#include "meta/mosaic/board/flying/mosaic_flying_tile_presenter.h"
#include "meta/mosaic/board/placement/tile_placement_controller.h"
#include "meta/mosaic/screens/views/free_shard_button.h"
#include "meta/mosaic/screens/views/mosaic_fill_panel.h"
#include "meta/mosaic/screens/views/mosaic_portrait_safe_area_layout.h"
#include "ui/framework/transitions/slide_transition.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Mosaic {
namespace {

using namespace Ui::Kit;

/// The content is laid out at the design size and scaled into the safe area as a whole.
constexpr Vec2 kDesignSize{Screen::kCanvasWidth, Screen::kDesignHeight};
constexpr float kHeaderHeight = 180;
constexpr float kDeskHeight = 620;
constexpr float kShardSpacing = Theme::kStep / 2;
/// The five colours side by side within the desk's padding.
constexpr Vec2 kShardButtonSize{(kDesignSize.x - 4 * Theme::kMargin - 4 * kShardSpacing) / 5, 250};
constexpr float kShardIconSize = 124;
constexpr float kMarkSize = 36;

ShardButton& BuildShardButton(Node& container) {
  Node& node = Fix(container.AddChild("ShardButton"), kShardButtonSize);
  Button& button = node.Add<Button>();
  const ButtonParts face = Dress(button, {.color = Theme::kCard, .radius = Theme::kRadiusTile, .lip = Theme::kLipTile});
  Node& column = face.content;
  MakeColumn(column, {.spacing = Theme::kStep / 2, .padding = Insets::All(Theme::kStep)});
  Picture& icon =
      Fix(column.AddChild("Icon"), Vec2(kShardIconSize)).Add<Picture>({.keepAspect = true, .blocksTouch = false});
  Label& amount = AddLabel(column, "Amount", {.type = Type::Heading, .color = Theme::kCream});
  // A small gem at the corner: the picture still needs this colour.
  Node& mark =
      Pin(Fix(node.AddChild("NeededMark"), Vec2(kMarkSize)), Anchor::kTopRight, {-Theme::kStep, -Theme::kStep});
  mark.Add<Shape>({.color = Theme::kGold, .corners = kMarkSize / 2, .blocksTouch = false});
  Game::AbilityResourceReceiver& receiver = Game::AddAbilityReceiver(node, amount, Game::ResourceType::MosaicWarmShard);
  return node.Add<ShardButton>({.icon = icon,
                                .button = button,
                                .amountText = amount,
                                .isAvailableInPatternImage = mark,
                                .rewardReceiver = &receiver});
}

}  // namespace

Ui::VexaPanel& BuildMosaicFillPanel(Node& parent) {
  Node& root = parent.AddChild("MosaicFillPanel").Stretch();
  CatchTouches(root);
  Node& sheet = root.AddChild("Sheet").Stretch();
  root.Add<Ui::SlideFromBottomTransitionComponent>({.rootBlock = sheet});

  // A plain night, so that the completion can darken it as a whole.
  Shape& background = sheet.AddChild("Background").Stretch().Add<Shape>({.color = Theme::kNight});
  sheet.AddChild("Lattice").Stretch().Add<Picture>(
      {.sprite = Art::kLattice, .color = Theme::kLattice, .tileSize = Vec2(234), .blocksTouch = false});

  Node& safeArea = AddSafeArea(sheet, BannerRoom::WhileShown);
  Node& content = safeArea.AddChild("Content").SetSize(kDesignSize);
  safeArea.Add<MosaicPortraitSafeAreaLayout>({.contentRoot = content, .referenceSize = kDesignSize});

  Node& header = DockTop(AddRow(content, "Header"), kHeaderHeight, Theme::kMargin);
  const IconButtonParts close = AddIconButton(header, "CloseButton", Icon::kClose);
  LocalizedLabel& title = AddText(header, "", {.type = Type::Title});
  Grow(title.GetNode());
  AddGap(header, Theme::kTouchSize);

  Node& boardArea = content.AddChild("BoardArea")
                        .Stretch({.left = Theme::kMargin,
                                  .right = Theme::kMargin,
                                  .top = kHeaderHeight + 2 * Theme::kMargin,
                                  .bottom = kDeskHeight + 2 * Theme::kMargin});
  Shape& artwork = boardArea.AddChild("Artwork").Add<Shape>({.corners = Theme::kRadiusKey});
  auto& renderer = boardArea.Add<TileMosaicRenderer>();

  Node& desk = DockBottom(content.AddChild("MosaicDesk"), kDeskHeight, Theme::kMargin);
  desk.Add<Shape>({.color = Theme::kDeep.WithAlpha(0.7f), .corners = Theme::kRadiusDialog});
  MakeColumn(desk, {.spacing = Theme::kMargin, .padding = Insets::All(Theme::kMargin)});
  Node& shards = AddRow(desk, "ShardButtons", {.spacing = kShardSpacing});
  FixHeight(shards, kShardButtonSize.y);
  Node& actions = AddRow(desk, "Actions", {.spacing = Theme::kStep});
  const TextButtonParts restore = AddButton(actions, "RestoreInOrderButton", {.term = "Mosaic/RestoreInOrder"});
  FreeShardButton& freeShards = BuildFreeShardButton(actions);

  // Tiles fly over everything on the panel, from the shard buttons to the board, with a snap at every landing.
  Node& flights = sheet.AddChild(TilePlacementController::kFlyingTileLayerName).Stretch();
  flights.SetPivot(Anchor::kCenter);
  flights.Add<MosaicFlyingTilePresenter>(MosaicFlyingTilePresenter::Feedback{
      .onSnapSoundPlayed = &*onAudioClipPlayed, .onSnapHapticPresetPlayed = &*onHapticPresetPlayed});

  Ui::PanelFrame frame{.rootBlock = &sheet,
                       .closeButton = &close.button,
                       .showAudioClip = Sounds::kPanelOpen,
                       .hideAudioClip = Sounds::kPanelClose,
                       .clickOverlayToClose = true,
                       .canvasGroup = &root.Add<Group>()};
  return root.Add<MosaicFillPanel>(
      MosaicFillPanel::Wiring{.frame = frame,
                              .artWorkImage = artwork,
                              .mosaicRenderer = renderer,
                              .shardButtonTemplate = &BuildShardButton,
                              .shardButtonContainer = shards,
                              .autoCreateButton = &restore.button,
                              .freeShardButton = &freeShards,
                              .titleText = &title,
                              .patternDesignEventAnalytics = &*sendAnalyticsDesignGameEvent,
                              .completionAudioClip = Sounds::kWin,
                              .background = &background,
                              .mosaicDeskWork = &desk});
}

}  // namespace Brackenhold::Meta::Mosaic
