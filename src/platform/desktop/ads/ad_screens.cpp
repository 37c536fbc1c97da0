/*
 * Builds the desktop's ad and consent screens and runs the countdown of the full-screen ad.
 * `ShowFullScreenAd` lays out the nodes, hands them with the caller's callbacks to a
 * `FullScreenAd`, and ties the close button, the card and the back key to it. From then on `Tick`
 * lowers the time left, reports a reward once at its end and rewrites the line, until `Close`
 * destroys the node and tells the caller. The banner and the consent form have no component of
 * their own: their buttons call the given functions.
 */
#include "platform/desktop/ads/ad_screens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/localization/localization.h"
#include "engine/localization/localized_label.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "platform/desktop/screens/stand_in_card.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Platform::Desktop {
using namespace Ui::Kit;

void FullScreenAd::OnStarted() {
  // It ticks in the frames that run, and asks for one at each second of its count.
  TickOnlyInFramesThatRun();
  // Measuring leaves the line on its closing words, so `ShowLeft` must come after it to put the
  // first count back.
  KeepOneHeight();
  ShowLeft();
}

void FullScreenAd::Tick() {
  // Once the count is over there is nothing left to update, so no further frame is asked for.
  if (_closed || _left <= 0) return;
  _left -= Time::UnscaledDelta();
  if (_left <= 0 && _wiring.rewarded && !_rewardEarned) {
    // Before the close: a reward that arrives after it is lost to the button that asked.
    _rewardEarned = true;
    if (_wiring.onRewardEarned) _wiring.onRewardEarned();
  }
  ShowLeft();
  // Wakes when the number shown is due to turn: with 4.3 seconds left it shows 5, and 4.3 - 5 + 1
  // = 0.3 seconds later it turns to 4. At exactly 4 the wait is a full second.
  if (_left > 0) WakeIn(_left - std::ceil(_left) + 1);
}

// Rounds up, so 0.2 seconds still shows 1 and the closing words appear only at the end. A last
// frame that overshoots to -0.1 counts as 0.
void FullScreenAd::ShowLeft() { ShowCount(static_cast<int>(std::ceil(std::max(_left, 0.0)))); }

void FullScreenAd::ShowCount(int seconds) {
  if (seconds > 0) {
    _wiring.countdown.SetTerm(_wiring.rewarded ? "Ads/RewardIn" : "Ads/ClosesIn", {{"value", seconds}});
  } else {
    _wiring.countdown.SetTerm(_wiring.rewarded ? "Ads/RewardEarned" : "Ads/CanClose");
  }
}

void FullScreenAd::KeepOneHeight() {
  Node& line = _wiring.countdown.GetNode();
  // The line's width must be settled first, because the wished height is measured for that width.
  Layout::RebuildNow(GetNode());
  float tallest = 0;
  // The first count has the most digits; the last words may take more lines.
  for (const int seconds : {static_cast<int>(std::ceil(_wiring.seconds)), 0}) {
    ShowCount(seconds);
    tallest = std::max(tallest, Layout::WishedHeight(line, line.Size().x).preferred);
  }
  FixHeight(line, tallest);
}

void FullScreenAd::Close() {
  if (_closed) return;
  // Set before anything else, so a second press, a late tick or a tap on the card finds the ad
  // closed and `onClosed` runs once.
  _closed = true;
  GetNode().Destroy();
  if (_wiring.onClosed) _wiring.onClosed();
}

void FullScreenAd::Click() const {
  if (!_closed && _wiring.onClicked) _wiring.onClicked();
}

FullScreenAd& ShowFullScreenAd(bool rewarded, double seconds, std::function<void()> onRewardEarned,
                               std::function<void()> onClosed, std::function<void()> onClicked) {
  Node& root = AddPhoneScreen("FullScreenAd");
  AddBackground(root);
  Node& area = AddSafeArea(root, BannerRoom::No);
  Pin(AddText(area, "Ads/Label", {.type = Type::Caption, .align = Side::Start}).GetNode(), Anchor::kTopLeft,
      {2 * Theme::kMargin, -2 * Theme::kMargin});
  const IconButtonParts close = AddIconButton(area, "CloseButton", Icon::kClose, {.color = Theme::kRose});
  Pin(close.node, Anchor::kTopRight, Vec2(-Theme::kMargin));
  Node& card = AddCreamCard(area);
  AddEmblem(card, Icon::kVideo, 200, Theme::kOrange);
  AddText(card, "Ads/Sample/Title", {.type = Type::Title});
  AddText(card, "Ads/Sample/Body", {.type = Type::Paragraph});
  LocalizedLabel& countdown = AddText(card, "", {.type = Type::Heading, .wrap = true});

  auto& ad = root.Add<FullScreenAd>(FullScreenAd::Wiring{.countdown = countdown,
                                                         .closeButton = close.node,
                                                         .seconds = seconds,
                                                         .rewarded = rewarded,
                                                         .onRewardEarned = std::move(onRewardEarned),
                                                         .onClosed = std::move(onClosed),
                                                         .onClicked = std::move(onClicked)});
  close.button.onClick.Add({&ad, &FullScreenAd::Close});
  CatchTouches(card);
  card.Add<Button>().onClick.Add({&ad, &FullScreenAd::Click});
  // Once the ad may be closed, the back key closes it, as its button does.
  HoldBackKey(root, [ad = Handle<FullScreenAd>(ad)] {
    if (FullScreenAd* shown = ad.Get(); shown && shown->IsOver()) shown->Close();
  });
  SpeakPhoneLanguage(root);
  return ad;
}

Node& BuildBanner(std::function<void()> onClicked) {
  Node& root = AddPhoneScreen("BannerAd", PhoneScreen::Banner);
  Node& strip = DockBottom(AddSafeArea(root, BannerRoom::No).AddChild("BannerAd"), Theme::kBannerHeight, 0, 0);
  strip.Add<Shape>({.color = Theme::kCard});
  MakeRow(strip, {.spacing = 2 * Theme::kStep, .padding = Insets::All(Theme::kStep)});
  AddIcon(strip, Icon::kVideo, 72, Theme::kOrange);
  AddText(strip, "Ads/Banner/Text", {.type = Type::Body});
  AddText(strip, "Ads/Label", {.type = Type::Caption});
  auto& button = strip.Add<Button>();
  // `click` is called without a test, so `onClicked` must hold a function.
  button.onClick.Add(Delegate<>(&button, [click = std::move(onClicked)] { click(); }));
  SpeakPhoneLanguage(root);
  root.SetActive(false);
  return root;
}

void ShowConsentForm(std::function<void(bool accepted)> onChoice) {
  Node& root = AddPhoneScreen("ConsentForm");
  root.AddChild("Overlay").Stretch().Add<Shape>({.color = Theme::kOverlay});
  Node& card = AddCreamCard(AddSafeArea(root, BannerRoom::No));
  AddEmblem(card, Icon::kPrivacy, 160, Theme::kTurquoise);
  AddText(card, "Ads/Consent/Title", {.type = Type::Title});
  AddText(card, "Ads/Consent/Body", {.type = Type::Paragraph});
  Node& actions = AddColumn(card, "Actions");
  const TextButtonParts accept = AddButton(actions, "AcceptButton", {.term = "Ads/Consent/Accept"});
  const TextButtonParts necessary = AddSecondaryButton(actions, "NecessaryButton", {.term = "Ads/Consent/Necessary"});
  SpeakPhoneLanguage(card);
  // The form must be answered.
  HoldBackKey(root);
  // Each button gets its own copy of `choose`, and with it of `onChoice`, so the answer can still
  // be given after this function has returned.
  const auto choose = [root = Handle<Node>(root), onChoice](bool accepted) {
    if (Node* form = root.Get()) form->Destroy();
    onChoice(accepted);
  };
  accept.button.onClick.Add(Delegate<>(&accept.button, [choose] { choose(true); }));
  necessary.button.onClick.Add(Delegate<>(&necessary.button, [choose] { choose(false); }));
}

}  // namespace Brackenhold::Platform::Desktop
