// Sample pages of everything that the kit builds.
#include "gallery/exhibit.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Gallery {
namespace {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

/// A term for a sample text, which the game does not ship.
std::string Sample(const std::string& english, const std::string& persian) {
  // The key comes from the English text alone: "Played" becomes "Sample/Played". Using the same
  // English twice, as "Settings" is on the page and the dialog, gives the same key, so both uses
  // need the same Persian text too.
  Localization::AddTerm("Sample/" + english, {english, persian});
  return "Sample/" + english;
}

// The amounts are set as finished text, so "1,250" carries its own comma. The spacer sits between
// the pills and the settings button to part them.
void AddTopBar(Node& parent) {
  Node& bar = AddRow(parent, "TopBar");
  AddPicture(bar, Art::kAvatarDefault, kTouchSize);
  AddPill(bar, "Hearts", Art::kHeart, 280).amount.SetText("5");
  AddPill(bar, "Coins", Art::kCoin).amount.SetText("1,250");
  AddSpacer(bar);
  AddIconButton(bar, "SettingButton", Icon::kSettings);
}

void AddStats(Node& parent) {
  // The well's own node is made into the row, so the three stats lie side by side inside its frame
  // with a step of padding.
  Node& stats = AddWell(parent, "Stats").GetNode();
  MakeRow(stats, {.padding = Insets::All(kStep)});
  AddStat(stats, "Played", Sample("Played", "بازی")).SetText("86");
  AddStat(stats, "Streak", Sample("Streak", "برد پیاپی")).SetText("7");
  AddStat(stats, "Rank", Sample("Rank", "رتبه")).SetText("12");
}

// Shows a tile in each of its states: three judged colours, one letter typed but not yet judged,
// and one blank. All five share the size 176, so the judged and the empty ones can be compared in
// one row.
void AddTiles(Studio& studio, Node& parent) {
  Node& row = AddWordRow(parent);
  AddTile(row, studio.Pick("P", "س"), kGreen, 176);
  AddTile(row, studio.Pick("L", "ت"), kOrange, 176);
  AddTile(row, studio.Pick("A", "ا"), kGrey, 176);
  AddEmptyTile(row, 176).letter.SetText(studio.Pick("T", "ر"));
  AddEmptyTile(row, 176);
}

// The order of the calls is the order down the column. The helpers add their own rows to it, and
// buttons that belong side by side get a row of their own first.
void Buttons(Studio& studio) {
  Node& column = AddSafeArea(studio.Stage());
  MakeColumn(column, {.spacing = 1.5f * kStep, .padding = Insets::All(kMargin), .spread = true});
  AddTopBar(column);
  AddTiles(studio, column);
  AddStats(column);
  AddButton(column, "JourneyButton", {.term = Sample("Journey", "سفر")});
  Node& modes = AddRow(column, "Modes");
  AddButton(modes, "DailyButton", {.term = Sample("Daily", "روزانه"), .icon = Icon::kCalendar, .color = kTurquoise});
  AddButton(modes, "DuelsButton", {.term = Sample("Duels", "دوئل"), .icon = Icon::kFriends, .color = kPlum});
  Node& offers = AddRow(column, "Offers");
  // The "General/" terms are passed as they are, without Sample, so they have to exist in the
  // game's own texts. A label written only for this page goes through Sample instead.
  AddAdButton(offers, "AdButton", {.term = "General/Free"});
  AddPriceButton(offers, "BuyButton", {.term = "General/Buy"}).price.SetText("400");
  Node& others = AddRow(column, "Others");
  AddSecondaryButton(others, "LaterButton", {.term = "General/Later"});
  // Switched off after it is built, to show how a button looks when it cannot be pressed.
  AddButton(others, "ClaimButton", {.term = "General/Claim"}).button.SetInteractable(false);

  Node& icons = AddRow(column, "Icons", {.spread = true});
  // The two badges differ on purpose: one digit on a chosen colour here, and three digits on the
  // default colour on the next line, where the badge has to hold a wider count.
  AddBadge(AddIconButton(icons, "LampButton", Art::kLamp, {.size = 164}).content, kTurquoise).count.SetText("2");
  AddBadge(AddIconButton(icons, "DartButton", Art::kDart, {.size = 164}).content).count.SetText("125");
  AddIconButton(icons, "SpinButton", Icon::kWheel,
                {.size = 176, .iconColor = kGold, .caption = Sample("Spin", "گردونه")});
  AddSpinner(icons);
  AddProgressBar(column, "Progress", {.color = kPlum}).SetValue(0.6f);
}

// Shared by the page and the dialog, so that the same controls can be compared in both. It relies
// on nothing but the parent node, and adds its rows in the order in which they are to stand.
void AddControls(Node& parent) {
  AddTabs(parent, "Tabs", {{"WeekTab", Sample("This week", "این هفته")}, {"AllTab", Sample("All time", "همیشه")}});
  // Sound is turned on while the hard mode toggle below keeps its initial state. The second row
  // also has a detail text, which makes it the longer case.
  AddToggleRow(parent, "SoundToggle", {.term = Sample("Sound", "صدا"), .icon = Icon::kSound}).SetOn(true);
  AddToggleRow(parent, "HardModeToggle",
               {.term = Sample("Hard mode", "حالت سخت"),
                .icon = Icon::kFlame,
                .detailTerm = Sample("Every hint must be used",
                                     "همه‌ی سرنخ‌ها را باید به کار ببری")});
  AddButtonRow(parent, "FeedbackButton", {.term = Sample("Send feedback", "ارسال نظر"), .icon = Icon::kChat});
  // The row's label is given as a term, but its value takes plain text. The term is therefore
  // translated here, once, in the language of the moment.
  AddValueRow(parent, "LanguageButton", {.term = Sample("Language", "زبان"), .icon = Icon::kLanguage})
      .value.SetText(Localization::Translate(Sample("English", "فارسی")));
  AddTextField(parent, "NameField", {.placeholder = Sample("Your name", "نام تو")});
  Ui::ExtendedSlider& bar = AddProgressBar(parent, "Progress", {.height = 56, .showsValue = true});
  // The range is set before the value, so that 3 is read against 0 to 10 and the bar stands at
  // three tenths.
  bar.SetRange(0, 10);
  bar.SetValue(3);
}

void ControlsOnPage(Studio& studio) {
  const Page page = AddPage(studio.Stage(), "Page", Sample("Settings", "تنظیمات"));
  AddControls(page.body);
  Node& list = AddScrollList(page.body, "List").Content();
  for (int place = 1; place <= 12; ++place) {
    const ListRowParts row = AddListRow(list, "Row", {.term = Sample("Player", "بازیکن"), .icon = Art::kMedalGold});
    // Scores fall by 125 a row, so the list reads as a ranking: place 1 gets 2000 - 125 = 1875 and
    // place 12 gets 2000 - 1500 = 500. A list longer than 15 rows would reach zero and then go
    // negative.
    AddLabel(row.node, "Score", {.color = kGold}).SetNumber(2000 - 125 * place);
  }
}

/// Taller than a short phone, to show it scale down.
void ControlsOnDialog(Studio& studio) {
  const Dialog dialog = AddDialog(studio.Stage(), "Dialog",
                                  {.title = Sample("Settings", "تنظیمات"), .emblem = Icon::kSettings, .color = kPlum});
  AddControls(dialog.body);
  // A field of three lines filled with a whole sentence, to show text in it, where the name field
  // in AddControls shows only its placeholder.
  AddTextField(dialog.body, "MessageField", {.lines = 3})
      .SetText(studio.Pick(
          "I found a word that the game does not know yet.",
          "واژه‌ای پیدا کرده‌ام که بازی هنوز آن را نمی‌شناسد."));
  // Buttons that close or confirm go to the dialog's actions and the content to its body; the
  // other dialogs here keep to the same split.
  AddButton(dialog.actions, "SendButton", {.term = "General/Send"});
}

void WinDialog(Studio& studio) {
  // With Dismiss::Never the dialog is left to its own buttons, and holdToPeek is turned on beside
  // it.
  const Dialog dialog = AddDialog(studio.Stage(), "Dialog",
                                  {.title = Sample("Well done!", "آفرین!"),
                                   .emblem = Icon::kTrophy,
                                   .dismiss = Dismiss::Never,
                                   .holdToPeek = true});
  // Both words have five letters, so the row has the same length in either language.
  SpellWord(AddWordRow(dialog.body), studio.Pick("plant", "پنجره"));
  AddText(dialog.body, Sample("You found it in three guesses", "در سه حدس پیدایش کردی"), {.type = Type::Paragraph});
  Node& rewards = AddRow(dialog.body, "Rewards");
  AddAmount(rewards, "Xp", Art::kXp).amount.SetText("30");
  AddAmount(rewards, "Coins", Art::kCoin).amount.SetText("40");
  AddAdButton(dialog.actions, "AdButton", {.term = Sample("Get five times more", "پنج برابر بگیر")});
  Node& onward = AddRow(dialog.actions, "Onward");
  // The home button takes the height of a normal button as its size, to line up with the next
  // button beside it.
  AddIconButton(onward, "HomeButton", Icon::kHome, {.size = kButtonHeight});
  AddButton(onward, "NextButton", {.term = Sample("Next level", "مرحله‌ی بعد")});
}

void OfferDialog(Studio& studio) {
  const Dialog dialog =
      AddDialog(studio.Stage(), "Dialog",
                {.title = Sample("A gift for you", "هدیه برای تو"), .emblem = Art::kCoin, .color = kTurquoise});
  AddShowpiece(dialog.body, Art::kChestOpen, 520);
  // Built without options, unlike the price button on the page of buttons, which passes a term.
  // Here only the price is set.
  AddPriceButton(dialog.actions, "BuyButton").price.SetText("250");
  AddLinkButton(dialog.actions, "LaterButton", "General/NoThanks");
}

void Drawings(Studio& studio) {
  using namespace Art;
  Node& column = AddSafeArea(studio.Stage());
  MakeColumn(column, {.spacing = kMargin});
  Node& things = AddGrid(column, "Things", 6, Vec2(160));
  // The list is written by hand, so a new drawing appears only once it is added here. Its 36
  // entries make six full rows of six.
  for (const Artwork art :
       {kCoin,       kCoinPile,     kHeart,       kHeartBroken, kHeartUnlimited, kXp,     kShardWarm,     kShardBlue,
        kShardGreen, kShardNeutral, kShardDark,   kShardRandom, kLamp,           kDart,   kSkip,          kRocket,
        kFlame,      kFlameUnlit,   kChest,       kChestOpen,   kGift,           kTrophy, kCrown,         kEmblem,
        kMedalGold,  kMedalSilver,  kMedalBronze, kLock,        kLockOpen,       kHand,   kAvatarDefault, kAppIcon,
        kSpark,      kConfetti,     kCloud,       kGlow}) {
    AddPicture(things, art, 160);
  }
  Node& moods = AddGrid(column, "Moods", 4, {256, 320});
  // The moods are looked up by name, so the compiler does not catch a misspelt one. Eight of them
  // make two rows of four.
  for (const char* mood : {"neutral", "happy", "excited", "curious", "thinking", "warning", "sad", "surprised"}) {
    AddPicture(moods, Guide(mood), 320);
  }
}

// The functions are local to this file, so a sample page can be reached only through its row in
// this table.
const Exhibits kKit{
    {"KitButtons", Buttons},  {"KitPage", ControlsOnPage}, {"KitTallDialog", ControlsOnDialog},
    {"KitDialog", WinDialog}, {"KitOffer", OfferDialog},   {"KitArt", Drawings},
};

}  // namespace
}  // namespace Brackenhold::Gallery
