/*
 * Maps result codes to the terms shown to the player and passes toasts to replaceable sinks.
 * ForInvite and ForJoinCode override a few codes and leave the rest to For. Plain toasts, toasts
 * with parameters and toasts about one match each have their own sink, held per run, so installing
 * one leaves the others as they were.
 */
#include "duels/core/duel_messages.h"

#include "engine/core/log.h"
#include "engine/core/per_run.h"

namespace Brackenhold::Duels::Core {

namespace DuelMessages {

std::optional<std::string_view> For(DuelCode code) {
  using enum DuelCode;
  // Inside this function a bare NotFound means the enumerator, so a term of the same name has to
  // be written with DuelMessages in front.
  switch (code) {
    case Ok:
    case Created:
    case VersionConflict:
    case AccountChanged: return std::nullopt;
    case DuelCode::NotFound: return DuelMessages::NotFound;
    case DuelCode::NotYourTurn: return DuelMessages::NotYourTurn;
    case DuelCode::MatchExists: return DuelMessages::MatchExists;
    case DuelCode::MaxActive: return DuelMessages::MaxActive;
    case DuelCode::Blocked: return DuelMessages::Blocked;
    case DuelCode::NotFriends: return DuelMessages::NotFriends;
    case DuelCode::NudgeTooSoon: return DuelMessages::NudgeTooSoon;
    case DuelCode::NudgeSent: return DuelMessages::NudgeSent;
    case QuotaExceeded:
    case DuelCode::Throttled: return DuelMessages::Throttled;
    case DuelCode::MatchEnded: return DuelMessages::MatchEnded;
    case DuelCode::IllegalSelf: return DuelMessages::IllegalSelf;
    case DuelCode::FriendRefused: return DuelMessages::FriendRefused;
    case DuelCode::MatchFull: return DuelMessages::MatchFull;
    case DuelCode::FriendCannotPlay: return DuelMessages::FriendCannotPlay;
    case MatchesOff:
    case MatchesBanned:
    case DuelCode::Unavailable: return DuelMessages::Unavailable;
    case DuelCode::NotAWord: return DuelMessages::NotAWord;
    case WordNotOffered: return WordsChanged;
    case DuelCode::NotUnlocked: return DuelMessages::NotUnlocked;
    case DuelCode::NothingToReveal: return DuelMessages::NothingToReveal;
    case DuelCode::AlreadyGuessed: return DuelMessages::AlreadyGuessed;
    case NotReady: return Connecting;
    case DuelCode::Offline: return DuelMessages::Offline;
    // A code added to DuelCode without a case of its own ends up here and shows the general
    // failure term.
    default: return SomethingWentWrong;
  }
}

std::optional<std::string_view> ForInvite(DuelCode code) {
  // For an invite, a match that cannot be found is told as an expired invite.
  return code == DuelCode::NotFound ? std::optional(InviteExpired) : For(code);
}

std::optional<std::string_view> ForJoinCode(DuelCode code) {
  // For has no case for this code and would answer with the general failure, so it is caught here.
  if (code == DuelCode::CodeExpired) return CodeExpired;
  if (code == DuelCode::NotFound) return CodeNotFound;
  return For(code);
}

std::string_view WrongLetter(std::string_view language) {
  return DuelLanguage::IsRtl(language) ? OnlyPersianLetters : OnlyEnglishLetters;
}

}  // namespace DuelMessages

namespace DuelToast {
namespace {

using TermSinkFunc = std::function<void(std::string_view)>;
using ParamsSinkFunc = std::function<void(std::string_view, const Parameters&)>;

// Until the duel screens install the toast popup, toasts go to the log.
PerRun<TermSinkFunc> termSink{
    [] { return TermSinkFunc([](std::string_view term) { Log::Info("[Duels] {}", term); }); }};
// The fallback logs the term alone and drops the parameters.
PerRun<ParamsSinkFunc> paramsSink{
    [] { return ParamsSinkFunc([](std::string_view term, const Parameters&) { Log::Info("[Duels] {}", term); }); }};

using AboutSinkFunc = std::function<void(std::string_view, const std::string&)>;
// Has no log fallback, so that ShowAbout can tell an unset sink by its emptiness and use Show
// instead.
PerRun<AboutSinkFunc> aboutSink;

TermSinkFunc& TermSink() { return *termSink; }
ParamsSinkFunc& TermWithParametersSink() { return *paramsSink; }

}  // namespace

// Replaces the earlier sink. The function is kept, so whatever it captures by reference must
// outlive its use; an empty function silences plain toasts.
void SetSink(std::function<void(std::string_view term)> sink) { TermSink() = std::move(sink); }

void SetParamsSink(std::function<void(std::string_view term, const Parameters& parameters)> sink) {
  TermWithParametersSink() = std::move(sink);
}

void Show(std::string_view term) {
  if (!term.empty() && TermSink()) TermSink()(term);
}

void Show(std::string_view term, const Parameters& parameters) {
  if (!term.empty() && TermWithParametersSink()) TermWithParametersSink()(term, parameters);
}

void SetAboutSink(std::function<void(std::string_view term, const std::string& matchId)> sink) {
  *aboutSink = std::move(sink);
}

void ShowAbout(std::string_view term, const std::string& matchId) {
  // Checked here as well as in Show, because an installed about sink is called directly and would
  // otherwise receive the empty term.
  if (term.empty()) return;
  *aboutSink ? (*aboutSink)(term, matchId) : Show(term);
}

}  // namespace DuelToast

}  // namespace Brackenhold::Duels::Core
