#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/render/material_rest.h"
#include "engine/tween/tweens.h"
#include "engine/ui/group.h"
#include "engine/ui/particle_emitter.h"
#include "foundation/feedback/haptic_events.h"
#include "foundation/feedback/sound_events.h"
#include "game/records/resource_type.h"
#include "game/resources/views/resource_counters.h"
#include "meta/mosaic/board/flying/mosaic_flying_tile_presenter.h"
#include "meta/mosaic/board/placement/tile_placement_controller.h"
#include "meta/mosaic/model/mosaic_shards.h"
#include "meta/mosaic/screens/views/free_shard_button.h"
#include "meta/mosaic/screens/views/mosaic_complete_frame.h"
#include "meta/mosaic/screens/views/mosaic_fill_panel.h"
#include "meta/mosaic/screens/views/mosaic_portrait_safe_area_layout.h"
#include "ui/framework/transitions/slide_transition.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Mosaic {
namespace {

using namespace Ui::Kit;

/// The band crosses the picture in the first half of each period after "_Delay", one period each 1 / "_ShineSpeed"
/// seconds, and rests in the second. A hundredth of a second more each way covers the rounding.
double CompletedPatternShineRest(const Material& shine, double time) {
  const double period = 1 / std::max(NumberOf(shine, "_ShineSpeed"), 0.01f);
  return SecondsAtRestBetweenRuns(time, NumberOf(shine, "_Delay"), period, -0.01, period / 2 + 0.01);
}

std::optional<Material> CompletedPatternShine() {
  constexpr std::string_view kName = "Brackenhold/Mosaic/CompletedPatternShine";
  SetMaterialRest(kName, CompletedPatternShineRest);
  return Material::Find(kName, {{"_MainTex", SharedTexture()},
                                {"_ShineSpeed", 0.35f},
                                {"_ShineWidth", 0.16f},
                                {"_ShineStrength", 0.65f},
                                {"_RandomTiming", 0.0f},
                                {"_Delay", 0.0f},
                                {"_OverlayOnly", 1.0f}});
}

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

/// The frame stands just outside the picture, in the margin beside it: the top and bottom reach across the
/// corners, the sides fit between them.
MosaicCompleteFrame& BuildCompletionFrame(Node& artwork) {
  constexpr float kThickness = Theme::kMargin - Theme::kStep / 2;
  Node& frame = artwork.AddChild("CompletionFrame").Stretch();
  const auto side = [&frame](const char* name, const Artwork& art, Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin,
                             Vec2 offsetMax) {
    Node& node = frame.AddChild(name).SetAnchors(anchorMin, anchorMax).SetOffsets(offsetMin, offsetMax);
    node.Add<Picture>({.sprite = art, .blocksTouch = false});
    return &node;
  };
  constexpr float k = kThickness;
  return frame.Add<MosaicCompleteFrame>(MosaicCompleteFrame::Wiring{
      .upPart = side("Top", Art::kMosaicFrameTop, Anchor::kTopLeft, Anchor::kTopRight, {-k, 0}, {k, k}),
      .downPart = side("Bottom", Art::kMosaicFrameBottom, Anchor::kBottomLeft, Anchor::kBottomRight, {-k, -k}, {k, 0}),
      .rightPart = side("Right", Art::kMosaicFrameRight, Anchor::kBottomRight, Anchor::kTopRight, {0, 0}, {k, 0}),
      .leftPart = side("Left", Art::kMosaicFrameLeft, Anchor::kBottomLeft, Anchor::kTopLeft, {-k, 0}, {0, 0}),
      .frameSnapSound = Sounds::kMosaicFrameSnap,
      .onFrameSnapSoundPlayed = &*onAudioClipPlayed});
}

/// Tile chips of the five colours, thrown up from the middle of the finished picture.
Node& BuildCompletionParticles(Node& artwork) {
  Node& node = Float(artwork.AddChild("CompletionParticles").SetSize(Vec2(0)));
  std::vector<Color> colours;
  for (const TileShardSO& shard : MosaicShards::All()) colours.push_back(shard.VisualColor());
  node.Add<ParticleEmitter>({.sprite = Art::kMosaicTessera,
                             .colors = std::move(colours),
                             .burst = 60,
                             .lifetime = {1.2f, 1.8f},
                             .size = {30, 48},
                             .direction = {20, 160},
                             .speed = {700, 1400},
                             .spin = {-300, 300},
                             .gravity = {0, -1600},
                             .drag = 1.0f,
                             .fade = 0.3f});
  return node;
}

/// The board's room stands between the header and the desk; once the desk has gone, as from a finished picture, it
/// reaches down to the screen's margin, so that the picture stands in the middle of the screen rather than over an
/// empty lower half. The picture glides there as the desk leaves, and back when the desk comes.
class BoardRoomBesideTheDesk final : public Component {
 public:
  explicit BoardRoomBesideTheDesk(const Node& desk) : _desk(desk) { TickOnlyInFramesThatRun(); }

 private:
  static constexpr float kWithDesk = kDeskHeight + 2 * Theme::kMargin;
  static constexpr float kWithoutDesk = Theme::kMargin;

  void LateTick() override {
    const bool deskShown = _desk.IsActiveSelf();
    if (_deskShown == deskShown) return;
    const bool first = !_deskShown.has_value();
    _deskShown = deskShown;
    Tweens::Kill(this);
    const float bottom = deskShown ? kWithDesk : kWithoutDesk;
    if (first) return SetBottom(bottom);
    Tweens::Between(this, GetNode().OffsetMin().y, bottom, 0.35f, [this](float at) {
      SetBottom(at);
    }).SetEase(Ease::OutCubic);
  }

  void SetBottom(float bottom) {
    Node& room = GetNode();
    room.SetOffsets({room.OffsetMin().x, bottom}, room.OffsetMax());
  }

  const Node& _desk;
  std::optional<bool> _deskShown;
};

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
  MosaicCompleteFrame& completeFrame = BuildCompletionFrame(artwork.GetNode());
  Node& particles = BuildCompletionParticles(artwork.GetNode());

  Node& desk = DockBottom(content.AddChild("MosaicDesk"), kDeskHeight, Theme::kMargin);
  boardArea.Add<BoardRoomBesideTheDesk>(desk);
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
                              .completionParticleRoots = {&particles},
                              .completionAudioClip = Sounds::kMosaicComplete,
                              .completedPatternShineMaterial = CompletedPatternShine(),
                              .background = &background,
                              .mosaicCompleteFrame = &completeFrame,
                              .mosaicDeskWork = &desk});
}

}  // namespace Brackenhold::Meta::Mosaic
