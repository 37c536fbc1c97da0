// The board: the head, the grid, the room for the keyboard and the row of the submit button and the hints.
#include "engine/ui/group.h"
#include "engine/ui/key_shortcut.h"
#include "game/board/board_metrics.h"
#include "game/board/buttons/ask_friend_button.h"
#include "game/board/buttons/hint_buttons.h"
#include "game/board/buttons/in_game_shop_oppener_button.h"
#include "game/board/buttons/new_submit_button.h"
#include "game/board/buttons/quest_in_game_button.h"
#include "game/board/buttons/skip_level_button.h"
#include "game/board/compliments/compliment_manager.h"
#include "game/board/input/player_input_handler.h"
#include "game/board/keyboard/vexa_lurbin_keyboard.h"
#include "game/board/streak/marathon_streak_juice.h"
#include "game/board/views/new_in_game_view.h"
#include "game/board/widgets/hard_mode_display.h"
#include "game/board/widgets/suggestion_box.h"
#include "game/board/widgets/suggestion_room.h"
#include "game/resources/pickups/extra_resource_handler.h"
#include "game/resources/views/resource_counters.h"
#include "meta/tutorial/hooks/tutorial_target.h"
#include "ui/kit/kit.h"
#include "ui/kit/top_bar.h"

namespace Brackenhold::Game::Board {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

namespace {

constexpr float kAbilitySize = 150;
constexpr float kHeadTop = kStep;
constexpr float kGridTop = kHeadTop + kTouchSize + kStep;
constexpr float kTitleMinWidth = 400;
/// Small enough that the streak's title still fits when the restore and friends' buttons stand beside it.
constexpr float kFlameSize = 60;

struct AbilityParts {
  Node& node;
  AbilityButton::Parts parts;
};

/// A square button with the ability's drawing, its stock on a badge, and its price on a coin plate when the stock
/// is empty.
AbilityParts AddAbility(Node& parent, std::string name, const Artwork& drawing, ResourceType type) {
  const IconButtonParts button =
      AddIconButton(parent, std::move(name), drawing, {.size = kAbilitySize, .color = kCard});
  const BadgeParts badge = AddBadge(button.node, kTurquoise, 60);
  badge.node.SetName("Stock");
  Node& price = DockBottom(button.node.AddChild("Price"), 56, -28, 6);
  price.Add<Shape>(
      {.color = kDeep, .corners = Corners::Round(), .outlineWidth = 3, .outlineColor = kGold, .blocksTouch = false});
  MakeRow(price, {.spacing = kStep / 4});
  AddPicture(price, Art::kCoin, 38);
  LocalizedLabel& cost = AddText(price, "InGame/Price", {.type = Type::Caption, .color = kCream, .size = 34});
  price.SetActive(false);
  AddAbilityReceiver(button.node, badge.count, type);
  return {button.node,
          {.button = button.button,
           .amountText = badge.count,
           .priceText = cost,
           .priceContainer = price,
           .amountContainer = badge.node,
           .type = type}};
}

struct Head {
  Button& pause;
  AskFriendButton& askFriend;
  Node& levelIndicator;
  LocalizedLabel& level;
  Node& streakIndicator;
  LocalizedLabel& streak;
  Node& dailyIndicator;
  LocalizedLabel& daily;
  Node& plusBadge;
  Button& restoreStreak;
  Node& coins;
  QuestInGameButton& quests;
};

Head AddHead(Node& safeArea) {
  Node& head = DockTop(AddRow(safeArea, "Head"), kTouchSize, kHeadTop);
  // Messages from the top rest below it, clear of the pause button and the counters.
  head.Add<TopBar>();
  const IconButtonParts pause = AddIconButton(head, "PauseButton", Icon::kPause);
  // The day's quests, while they are unlocked and switched on.
  const IconButtonParts quests = AddIconButton(head, "QuestInGameButton", Icon::kStar);
  const BadgeParts questBadge = AddBadge(quests.node, kRose, 48);
  auto& questButton = quests.node.Add<QuestInGameButton>({.canvasGroup = quests.node.Add<Group>(),
                                                          .badge = questBadge.node,
                                                          .badgeCount = questBadge.count,
                                                          .button = quests.button});

  // The title stands in the middle of the screen, whatever stands on either side of it, while it has the room.
  Node& balance = AddGap(head, 0);
  Node& title = Grow(head.AddChild("Title"));
  CentreInRow(balance, title, kTitleMinWidth);
  LocalizedLabel& level = AddText(title, "InGame/Level", {.type = Type::Heading});
  level.GetNode().Stretch().SetName("LevelIndicator");
  Node& streakIndicator = AddRow(title, "StreakIndicator", {.spacing = kStep / 3});
  streakIndicator.Stretch();
  // The flame moves, so it stands in a slot of the row.
  Node& flameSlot = Fix(streakIndicator.AddChild("FlameSlot"), Vec2(kFlameSize));
  auto& flame = flameSlot.AddChild("Flame").Stretch().Add<Picture>({.sprite = Art::kFlame, .keepAspect = true});
  flameSlot.Add<MarathonStreakJuice>({.streakIcon = &flame,
                                      .unlitSprite = Art::kFlameUnlit,
                                      .playerLevelInfo = &*playerLevelInfoVariable,
                                      .progressChanged = &*playerLevelInfoGameEvent});
  LocalizedLabel& streak = AddText(streakIndicator, "InGame/Streak", {.type = Type::Heading});
  Node& dailyIndicator = AddRow(title, "DailyChallengeIndicator", {.spacing = kStep / 3});
  dailyIndicator.Stretch();
  LocalizedLabel& daily = AddText(dailyIndicator, "InGame/DailyChallenge", {.type = Type::Heading});
  Node& plus = AddCard(dailyIndicator, "PlusBadge", kTurquoise).GetNode();
  Fix(plus, {100, 56});
  AddText(plus, "InGame/Plus", {.type = Type::Caption, .color = kCream}).GetNode().Stretch();

  Node& hard = Pin(Fix(title.AddChild("HardMode"), {210, 38}), Anchor::kBottom, {0, -kStep});
  hard.Add<Shape>({.color = kRose, .corners = Corners::Round(), .blocksTouch = false});
  AddText(hard, "InGame/HardMode", {.type = Type::Caption, .color = kCream, .size = 30}).GetNode().Stretch();
  title.Add<HardModeDisplay>({.hardModeTextObject = hard});

  // Beside the streak it would bring back.
  const IconButtonParts restore = AddIconButton(head, "RestoreStreakButton", Icon::kReplay, {.color = kOrange});
  const IconButtonParts ask = AddIconButton(head, "AskFriendButton", Icon::kFriends);
  auto& askLock = ask.node.Add<UnlockableContent>({.contentName = ContentName::AskFriend, .button = &ask.button});
  auto& askFriend = ask.node.Add<AskFriendButton>(
      {.button = ask.button, .canvasGroup = ask.node.Add<Group>(), .unlockableContent = &askLock});

  Node& coins = Fix(head.AddChild("CoinDisplay"), {260, 96});
  coins.Add<Meta::Tutorial::TutorialTarget>({.id = Meta::Tutorial::TutorialTargetId::CoinDisplay});
  BuildCoinCounter(coins).GetNode().Stretch();
  // A tap on the coins opens the shop.
  auto& openShop = coins.Add<Button>();
  AddClickFeedback(openShop);
  coins.Add<InGameShopOppenerButton>({.button = openShop});
  return {pause.button, askFriend, level.GetNode(), level, streakIndicator, streak, dailyIndicator,
          daily,        plus,      restore.button,  coins, questButton};
}

/// A win's pickups gather here until its view takes them: beside the solved row, in the room that the rows leave at
/// their sides. Over the row they hid the word's first and last letters.
Node& AddPickupHolder(Node& safeArea, std::string name, Vec2 point) {
  // The pickups scatter a third of its width around its middle.
  constexpr float kHolderSize = 3 * kStep;
  const float side = point.x < 0.5f ? 1.0f : -1.0f;
  return Pin(Fix(safeArea.AddChild(std::move(name)), Vec2(kHolderSize)), point,
             {side * kHolderSize / 2, -kGridTop - kStep});
}

std::vector<ParticleEmitter*> AddConfetti(Node& grid) {
  std::vector<ParticleEmitter*> emitters;
  for (const Vec2 corner : {Anchor::kBottomLeft, Anchor::kBottomRight}) {
    Node& node = Pin(Fix(grid.AddChild("Confetti"), Vec2(10)), corner, Vec2(0));
    const float aim = corner.x < 0.5f ? 65.0f : 115.0f;
    emitters.push_back(&node.Add<ParticleEmitter>({.sprite = Art::kConfetti,
                                                   .colors = {kGreen, kOrange, kGold, kTurquoise, kPlum, kRose},
                                                   .burst = 70,
                                                   .lifetime = {1.2f, 2},
                                                   .size = {22, 40},
                                                   .direction = {aim - 20, aim + 20},
                                                   .speed = {1500, 2600},
                                                   .spin = {180, 600},
                                                   .gravity = {0, -2200},
                                                   .drag = 1.2f,
                                                   .fade = 0.4f}));
  }
  return emitters;
}

/// A warm light that swells behind the tiles and fades.
EffectPlayer& AddWinGlow(Node& grid) {
  Node& glow = grid.AddChild("WinGlow").Stretch(Insets::All(-kStep));
  glow.SendToBack();
  auto& shape =
      glow.Add<Shape>({.color = kGold.WithAlpha(0), .corners = kRadiusDialog, .softness = 90, .blocksTouch = false});
  return glow.Add<EffectPlayer>({.effects = {Effect::Punch(Tweens::Alpha(shape), 0.3f, {.duration = 1.2f}, 1, 0)}});
}

NewSubmitButton& AddSubmit(Node& row) {
  const TextButtonParts submit = AddButton(row, "SubmitButton", {.term = "InGame/Submit", .height = kAbilitySize});
  submit.node.Add<KeyShortcut>({.key = Key::Enter});
  submit.node.Add<Meta::Tutorial::TutorialTarget>({.id = Meta::Tutorial::TutorialTargetId::SubmitButton});
  return submit.node.Add<NewSubmitButton>(
      {.button = submit.button,
       .uiBlock = submit.face,
       .textLocalize = submit.text,
       .neutralStateVisual = {.backgroundColor = kGreen,
                              .textColor = kCream.WithAlpha(0.55f),
                              .textTerm = "InGame/Submit"},
       .correctStateVisual = {.backgroundColor = kGreen, .textColor = kCream, .textTerm = "InGame/Submit"},
       .wrongStateVisual = {.backgroundColor = kRose, .textColor = kCream, .textTerm = "InGame/NotAWord"}});
}

}  // namespace

NewInGameView& BuildInGameView(Node& parent) {
  Node& root = parent.AddChild("Board").Stretch();
  AddBackground(root);
  root.Add<PlayerInputHandler>();
  Node& safeArea = AddSafeArea(root, BannerRoom::WhileShown);
  const Head head = AddHead(safeArea);

  Node& grid = safeArea.AddChild("Grid").Stretch({.top = kGridTop, .bottom = Metrics::kBottomHeight});
  NewWordsTable& table = BuildWordsTable(grid, &VexaLurbinKeyboard::VisibleContent);
  // The word help's offer stands under the rows, just above the keys that type it; the rows make room for it. Over
  // the head it hid the level's name.
  Node& offer = Pin(BuildSuggestionBox(safeArea).GetNode(), Anchor::kBottom, {0, Metrics::kBottomHeight});
  grid.Add<SuggestionRoom>({.grid = grid, .room = offer.Size().y + kStep / 2});
  const std::vector<ParticleEmitter*> confetti = AddConfetti(grid);
  EffectPlayer& glow = AddWinGlow(grid);
  BuildComplimentManager(grid);

  Node& bottom = DockBottom(safeArea.AddChild("BottomContainer"), Metrics::kBottomHeight, 0, 0);
  DockTop(bottom.AddChild("KeyboardArea"), Metrics::kKeyboardHeight, 0, 0);
  // The lamp stays on the left and the dart on the right in both languages, where the thumbs find them.
  Node& actions = DockBottom(AddRow(bottom, "ActionRow", {.spacing = 1.5f * kStep, .keepOrder = true}),
                             kAbilitySize + kLipTile, kStep, kMargin);
  const AbilityParts lamp = AddAbility(actions, "LampButton", Art::kLamp, ResourceType::Hint);
  auto& reveal = lamp.node.Add<RevealLetterHintButton>(lamp.parts);
  lamp.node.Add<Meta::Tutorial::TutorialTarget>({.id = Meta::Tutorial::TutorialTargetId::LampButton});
  AddSubmit(actions);
  const AbilityParts dart = AddAbility(actions, "DartButton", Art::kDart, ResourceType::RemoveLetter);
  auto& remove = dart.node.Add<RemoveLettersHintButton>(dart.parts);
  dart.node.Add<Meta::Tutorial::TutorialTarget>({.id = Meta::Tutorial::TutorialTargetId::DartButton});
  const AbilityParts skipParts = AddAbility(actions, "SkipButton", Art::kSkip, ResourceType::SkipLevel);
  auto& skip = skipParts.node.Add<SkipLevelButton>(skipParts.parts);
  skipParts.node.Add<Meta::Tutorial::TutorialTarget>({.id = Meta::Tutorial::TutorialTargetId::MarathonSkipButton});

  BuildExtraResourceHandler(root, AddPickupHolder(safeArea, "CoinPickups", Anchor::kTopRight),
                            AddPickupHolder(safeArea, "XpPickups", Anchor::kTopLeft));

  return root.Add<NewInGameView>({.wordsTable = table,
                                  .winFeedback = glow,
                                  .pauseButton = head.pause,
                                  .skipLevelButton = skipParts.node,
                                  .praticles = confetti,
                                  .streakIndicator = head.streakIndicator,
                                  .levelIndicator = head.levelIndicator,
                                  .dailyChallengeIndicator = head.dailyIndicator,
                                  .dailyChallengePlusBadge = head.plusBadge,
                                  .streakLocalization = head.streak,
                                  .levelLocalization = head.level,
                                  .dailyChallengeLocalization = head.daily,
                                  .onCorrectWordRevealedSound = Sounds::kWin,
                                  .abilityButtons = {&reveal, &remove, &skip},
                                  .askFriendButton = head.askFriend,
                                  .hintButtonRoots = {&lamp.node, &dart.node},
                                  .restoreStreakButton = head.restoreStreak,
                                  .questInGameButton = head.quests});
}

}  // namespace Brackenhold::Game::Board
