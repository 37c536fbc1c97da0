// The views around a round: results, offers, shortages, the pause panel and the guides.
#include "engine/core/text.h"
#include "gallery/exhibit.h"
#include "game/board/views/no_heart_view_data.h"
#include "game/board/views/result_view_data.h"
#include "game/modes/level_events.h"
#include "game/records/player_level_info.h"

namespace Brackenhold::Gallery {
namespace {

using namespace Game;
using namespace Game::Board;

/// The level that the views speak of, as a mode would have loaded it.
void LoadLevel(Studio& studio, std::u16string word) {
  // Taken before the word is moved away on the next line. It counts UTF-16 units, and the letters
  // used here take one unit each, so u"PLANT" gives 5.
  const int length = static_cast<int>(word.size());
  loadLevelVariable->SetValue({.CurrentWord = std::move(word), .MaxAttempts = 6, .WordLength = length});
  studio.Wait(0);
}

// JourneyWin uses this word twice, for the loaded level and for the view's data, so both must come
// from here to agree.
std::u16string SampleWord(const Studio& studio) { return studio.IsPersian() ? u"پنجره" : u"PLANT"; }

void JourneyWin(Studio& studio) {
  // The level is set before the panel is asked for, as in the other three result exhibits, so that
  // it is already in place when the view opens.
  LoadLevel(studio, SampleWord(studio));
  // The inner braces fill the part that this data has in common with MarathonWin's. The earned
  // amounts lie above the base ones, 13 against 10, so the sample is a win with something on top
  // of the base.
  studio.ShowPanel(LurbinPanelIds::JOURNEYWINVIEW, JourneyWinViewData{{.attempts = 3,
                                                                       .maxAttempts = 6,
                                                                       .coinsEarned = 13,
                                                                       .xpEarned = 13,
                                                                       .baseXpEarned = 10,
                                                                       .baseCoinsEarned = 10},
                                                                      SampleWord(studio),
                                                                      14});
  // This adds to the second that ShowPanel has already waited, so the picture is taken about 2.5
  // seconds after the request.
  studio.Wait(1.5);
}

void MarathonWin(Studio& studio) {
  LoadLevel(studio, studio.IsPersian() ? u"ستاره" : u"STORM");
  // The current streak equals the best one, the case of a player who stands at their record. It is
  // stored before the panel opens, as the level is.
  playerLevelInfoVariable->SetValue({.CurrentMarathonStreak = 7, .BestMarathonStreak = 7});
  studio.ShowPanel(LurbinPanelIds::MARATHONWINVIEW, MarathonWinViewData{{.attempts = 4,
                                                                         .maxAttempts = 6,
                                                                         .coinsEarned = 12,
                                                                         .xpEarned = 12,
                                                                         .baseXpEarned = 10,
                                                                         .baseCoinsEarned = 10},
                                                                        6});
  // With ShowPanel's own second this makes about 4.5 seconds, two more than JourneyWin allows.
  studio.Wait(3.5);
}

void JourneyFailed(Studio& studio) {
  LoadLevel(studio, SampleWord(studio));
  // The view data keeps its defaults, so in this exhibit the word is given through the loaded
  // level alone.
  studio.ShowPanel(LurbinPanelIds::JOURNEYFAILEDVIEW, JourneyLoseViewData{});
}

void MarathonFailed(Studio& studio) {
  // The two words differ in length: the Persian one has 4 letters and CLOUD has 5. WordLength
  // follows, because LoadLevel derives it from the word.
  LoadLevel(studio, studio.IsPersian() ? u"دریا" : u"CLOUD");
  studio.ShowPanel(LurbinPanelIds::MARATHONFAILEDVIEW, MarathonLoseViewData{});
}

// Pairs each letter with the mark at the same index: g is Correct, o is OnWrongPlace, and any
// other character is Wrong. CRANE with xxgxo makes A correct, E misplaced and C, R and N wrong.
// The marks must be at least as long as the letters, since the loop is bounded by the letters and
// does not check the marks.
GuessFeedback Guess(std::u16string_view letters, std::u16string_view statuses) {
  GuessFeedback guess;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const auto status = statuses[i] == u'g'   ? LetterStatus::Correct
                        : statuses[i] == u'o' ? LetterStatus::OnWrongPlace
                                              : LetterStatus::Wrong;
    guess.push_back({status, letters[i], static_cast<int>(i)});
  }
  return guess;
}

void NoGuess(Studio& studio) {
  // Each sample guess has five letters and five marks, in line with wordLength. A change to one of
  // the three needs the others changed too.
  studio.ShowPanel(LurbinPanelIds::NOGUESSVIEW,
                   NoGuessViewData{.cost = 150,
                                   .wordLength = 5,
                                   .guessHistory = {Guess(u"CRANE", u"xxgxo"), Guess(u"SLATE", u"xogxg"),
                                                    Guess(u"PLATE", u"xggxg"), Guess(u"ELATE", u"xggxg")}});
}

void SaveStreak(Studio& studio) {
  studio.ShowPanel(LurbinPanelIds::MARATHONSAVESTREAK, MarathonSaveStreakViewData{.currentStreak = 12, .cost = 500});
}

void RestoreStreak(Studio& studio) {
  studio.ShowPanel(LurbinPanelIds::MARATHONRESTORESTREAK, RestoreStreakDataModel{.streakToRestore = 9, .cost = 500});
}

void NoHeart(Studio& studio) {
  studio.ShowPanel(LurbinPanelIds::NOHEARTVIEW, NoHeartViewData{.heartToAdd = 5, .cost = 500});
}

// The views from here to Tutorial are given no data, so ShowPanel sends its default, an empty
// PanelData.
void NoCoin(Studio& studio) { studio.ShowPanel(LurbinPanelIds::NOCOINVIEW); }
void Pause(Studio& studio) { studio.ShowPanel(LurbinPanelIds::PAUSEVIEW); }
void HardModeGuide(Studio& studio) { studio.ShowPanel(LurbinPanelIds::HARDMODEGUIDEVIEW); }
void Tutorial(Studio& studio) { studio.ShowPanel(LurbinPanelIds::TUTORIALVIEW); }

void TutorialLegend(Studio& studio) {
  studio.ShowPanel(LurbinPanelIds::TUTORIALVIEW);
  // Goes one step on from what Tutorial shows. ShowPanel has let the panel settle before the tap,
  // and Tap waits a second of its own, so no further Wait is needed.
  studio.Tap("NextButton");
}

// Album names the picture files after the ids, so a renamed id also renames its pictures. Two
// states of one panel need an id each, as TutorialView and TutorialViewLegend have.
const Exhibits kViews{
    {"JourneyWinView", JourneyWin},
    {"MarathonWinView", MarathonWin},
    {"JourneyFailedView", JourneyFailed},
    {"MarathonFailedView", MarathonFailed},
    {"NoGuessView", NoGuess},
    {"MarathonSaveStreak", SaveStreak},
    {"MarathonRestoreStreak", RestoreStreak},
    {"NoHeartView", NoHeart},
    {"NoCoinView", NoCoin},
    {"PauseView", Pause},
    {"HardModeGuideView", HardModeGuide},
    {"TutorialView", Tutorial},
    {"TutorialViewLegend", TutorialLegend},
};

}  // namespace
}  // namespace Brackenhold::Gallery
