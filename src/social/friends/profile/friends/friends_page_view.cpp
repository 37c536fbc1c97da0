/*
 * Runs the friends page: loads the lists, draws them, and carries the player's taps to
 * FriendsService. OnActivated subscribes Render to the service's changes and starts Load. Render
 * copies each list into _rows, and the recycled rows call back ShowRow to bind from there. The
 * code field takes a friend code or, when JoinDuel is set, a duel's join code, and _sending keeps
 * a second send from starting during the first. Load, Send and Join hold a Handle and test it
 * after their wait, since the page may be gone by then.
 */
#include "social/friends/profile/friends/friends_page_view.h"

#include <set>

#include "backend/matches/logic/join_codes.h"
#include "duels/links/duel_links.h"
#include "engine/core/per_run.h"
#include "engine/core/regex.h"
#include "engine/core/service.h"
#include "platform/clipboard.h"
#include "social/friends/player_code.h"
#include "social/friends/profile/friends/friends_toast.h"
#include "social/friends/profile/views/public_profile_view_request.h"
#include "social/friends/service/friend_links.h"
#include "social/friends/service/friends_poller.h"
#include "social/friends/service/friends_service.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Social::Friends {
namespace {

/// A friend code standing alone: 8 to 12 of the code's alphabet, which leaves out I, L, O and U.
const Regex& StandaloneCode() {
  // The look-arounds keep a match from being cut out of a longer run: thirteen characters of the
  // alphabet in a row give none, not the first twelve. Small letters do not match.
  static const Regex pattern("(?<![A-Za-z0-9])([0-9A-HJKMNP-TV-Z]{8,12})(?![A-Za-z0-9])");
  return pattern;
}

/// A duel's join code standing alone: 4 to 7 of the join codes' alphabet.
const Regex& StandaloneJoinCode() {
  // A hyphen beside the code also rules it out here, so a piece of a hyphenated word is not taken
  // for a join code.
  static const Regex pattern("(?<![A-Za-z0-9-])([ABCDEFGHJKMNPQRSTUVWXYZ23456789]{4,7})(?![A-Za-z0-9-])");
  return pattern;
}

}  // namespace

// Unlike PlayerCode::Map it leaves I, L and O as letters; for a friend code Normalize turns them
// into digits later. 0 stands for a character that is no part of a code, such as a hyphen or a
// blank.
char32_t FriendsPageView::CodeCharacter(char32_t c) {
  if ((c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z')) return c;
  if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
  if (c >= U'\u0660' && c <= U'\u0669') return U'0' + (c - U'\u0660');
  if (c >= U'\u06F0' && c <= U'\u06F9') return U'0' + (c - U'\u06F0');
  return 0;
}

std::optional<std::string> FriendsPageView::CodeFromClipboard(std::string_view text) {
  if (Text::Trim(text).empty()) return std::nullopt;
  // Looked for first, so a text with both kinds gives the friend code wherever it stands.
  if (const std::optional<Regex::Groups> found = StandaloneCode().Find(text)) return (*found)[1];
  if (const std::optional<Regex::Groups> found = StandaloneJoinCode().Find(text)) return (*found)[1];
  // Otherwise the text's first letters and digits, as a code written in small letters is; the field's own filter
  // then takes them as typed ones.
  std::string first;
  // Goes by bytes: those of a letter outside ASCII fit none of the ranges, so Persian words before
  // a code are passed over.
  for (const char c : text) {
    if (first.size() == InviteCodeLength) break;
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) first += c;
  }
  if (first.empty()) return std::nullopt;
  return first;
}

bool FriendsPageView::IsJoinCode(std::string_view text) {
  return !text.empty() && Duels::DuelLinks::IsJoinCodeLength(text.size()) &&
         Pelm::Matches::Logic::JoinCodes::Normalize(text).has_value();
}

// Empty until other code assigns through the returned reference; while it is, join codes are
// neither offered nor sent.
std::function<Task<>(std::string)>& FriendsPageView::JoinDuel() {
  static PerRun<std::function<Task<>(std::string)>> join;
  return *join;
}

FriendsPageView::FriendsPageView(const Wiring& wiring) : _wiring(wiring) {
  ConnectRows(_wiring.incoming, FriendListKind::Incoming);
  ConnectRows(_wiring.friends, FriendListKind::Friends);
  ConnectRows(_wiring.outgoing, FriendListKind::Outgoing);
  ConnectRows(_wiring.blocked, FriendListKind::Blocked);
}

// The lambdas take the template and the kind by value and the page by handle, so a row shown after
// the page is gone does nothing.
void FriendsPageView::ConnectRows(const Section& section, FriendListKind kind) {
  FriendRowView& (*rowTemplate)(Node&, FriendListKind) = _wiring.rowTemplate;
  const Handle<FriendsPageView> page(this);
  section.rows.SetViews({.make = [rowTemplate, kind](Node& rows) -> Node& { return rowTemplate(rows, kind).GetNode(); },
                         .show =
                             [page, kind](Node& view, int index) {
                               if (page) page->ShowRow(kind, view, index);
                             }});
}

bool FriendsPageView::IsPlayerId(std::string_view text) {
  return text.size() >= InviteCodeLength && text.size() <= MaxCodeLength && PlayerCode::Normalize(text).has_value();
}

void FriendsPageView::OnActivated() {
  FriendsService::Changed().Add({this, &FriendsPageView::Render});
  _wiring.sendButton.onClick.Add({this, &FriendsPageView::OnSend});
  _wiring.pasteButton.onClick.Add({this, &FriendsPageView::OnPaste});
  _wiring.retryButton.onClick.Add({this, &FriendsPageView::OnRetry});
  _wiring.codeInput.SetFilter({this, &FriendsPageView::FilterCode});
  _wiring.codeInput.SetCharacterLimit(MaxCodeLength);
  _wiring.codeInput.onValueChanged.Add({this, &FriendsPageView::OnCodeChanged});
  _wiring.codeInput.onSubmit.Add({this, &FriendsPageView::OnCodeSubmitted});
  // The field may still hold text from an earlier visit, so the buttons are set from it now, not
  // at the next keystroke.
  RefreshButtons();
  FriendsWatcher::SetFriendsPageOpen(true);
  _wiring.publicId.Refresh();
  if (const std::optional<ShareRequestData> invite =
          FriendsInviteView::CreateInviteRequest(SharingPlacement::ProfileInviteFriends)) {
    _wiring.inviteButton.GetNode().SetActive(true);
    _wiring.inviteButton.Initialize(*invite);
  } else {
    _wiring.inviteButton.GetNode().SetActive(false);
  }
  _wiring.scroll.ScrollToTop();
  Load(false).Forget();
}

void FriendsPageView::OnDeactivated() {
  FriendsService::Changed().Remove({this, &FriendsPageView::Render});
  _wiring.sendButton.onClick.Remove({this, &FriendsPageView::OnSend});
  _wiring.pasteButton.onClick.Remove({this, &FriendsPageView::OnPaste});
  _wiring.retryButton.onClick.Remove({this, &FriendsPageView::OnRetry});
  _wiring.codeInput.onValueChanged.Remove({this, &FriendsPageView::OnCodeChanged});
  _wiring.codeInput.onSubmit.Remove({this, &FriendsPageView::OnCodeSubmitted});
  _wiring.inviteButton.Deinitialize();
  // Makes a load that still waits for its answer stale, so it ends without drawing a hidden page.
  ++_loadVersion;
  FriendsWatcher::SetFriendsPageOpen(false);
}

void FriendsPageView::SetState(PageState state) {
  _state = state;
  _wiring.loading.SetActive(state == PageState::Loading);
  _wiring.errorState.SetActive(state == PageState::Error);
  _wiring.scroll.GetNode().SetActive(state == PageState::List);
}

Task<> FriendsPageView::Load(bool force) {
  // Each load takes a new number: when a second starts during the first, the first finds 2 where
  // it had 1 and leaves the page to the newer.
  const int version = ++_loadVersion;
  const auto handle = Handle<FriendsPageView>(this);
  // Lists held from before are shown at once and the refresh runs behind them; the spinner is for
  // a page that has no friends list yet.
  if (FriendsService::State().HasList(FriendListKind::Friends)) {
    SetState(PageState::List);
    Render();
  } else {
    SetState(PageState::Loading);
  }
  const bool refreshed = co_await FriendsService::RefreshAll(force);
  if (!handle || _loadVersion != version) co_return;
  // A failed refresh is no error to the player while an older friends list is there to show.
  if (refreshed || FriendsService::State().HasList(FriendListKind::Friends)) {
    SetState(PageState::List);
    _wiring.publicId.Refresh();
    Render();
    co_return;
  }
  _wiring.errorText.SetTerm(FriendsService::Unavailable() ? "Friends/Msg/Unavailable" : std::string(LoadFailedTerm));
  SetState(PageState::Error);
}

void FriendsPageView::Render() {
  // A change can come while the first load runs or after it failed; without the friends list the
  // page stays on its spinner or error.
  if (!IsActiveAndEnabled() || !FriendsService::State().HasList(FriendListKind::Friends)) return;
  // Keyed by kind as well, so a repeat within one list is dropped while the same player may stand
  // in two lists.
  std::set<std::pair<FriendListKind, std::string>> seen;
  RenderSection(_wiring.incoming, FriendListKind::Incoming, seen);
  RenderSection(_wiring.friends, FriendListKind::Friends, seen);
  RenderSection(_wiring.outgoing, FriendListKind::Outgoing, seen);
  RenderSection(_wiring.blocked, FriendListKind::Blocked, seen);
  const FriendsState& state = FriendsService::State();
  // Requests sent and players blocked do not count: with those alone the player is still asked to
  // invite friends.
  if (state.Get(FriendListKind::Friends).empty() && state.Get(FriendListKind::Incoming).empty()) {
    _wiring.emptyState.Show(FriendsInviteView::ListEmptyTerm, SharingPlacement::ProfileInviteFriends);
  } else {
    _wiring.emptyState.Hide();
  }
  RefreshButtons();
}

void FriendsPageView::RenderSection(const Section& section, FriendListKind kind,
                                    std::set<std::pair<FriendListKind, std::string>>& seen) {
  const FriendsState& state = FriendsService::State();
  const std::vector<FriendEntry>& entries = state.Get(kind);
  section.root.SetActive(!entries.empty());
  // The count the server gave, which may be more than the entries shown.
  section.header.SetParameter("value", state.Count(kind));
  std::vector<FriendEntry>& rows = _rows[kind];
  // Refilled before SetCount below, as ShowRow reads these rows when one is bound.
  rows.clear();
  for (const FriendEntry& entry : entries) {
    if (!entry.uuid.empty() && seen.emplace(kind, entry.uuid).second) rows.push_back(entry);
  }
  // The rows in view are bound again; a row whose player and state stand as they were keeps what it shows.
  section.rows.SetCount(static_cast<int>(rows.size()));
}

void FriendsPageView::ShowRow(FriendListKind kind, Node& view, int index) {
  const std::vector<FriendEntry>& rows = _rows[kind];
  FriendRowView* row = view.Get<FriendRowView>();
  if (!row || index >= static_cast<int>(rows.size())) return;
  const FriendEntry& entry = rows[index];
  view.SetName(fmt::format("{}_{}", EnumName(kind), entry.uuid));
  const Handle<FriendsPageView> page(this);
  row->Bind(
      entry, kind, AvatarFor(entry.avatar_asset),
      [page](const FriendEntry& target, FriendAction action) {
        if (page) page->OnRowAction(target, action);
      },
      [page](const FriendEntry& target) {
        if (page) page->OpenProfile(target);
      });
}

Sprite FriendsPageView::AvatarFor(const std::string& key) const {
  const AvatarAssetModel& entry = _wiring.avatarDatabase.GetAvatar(key);
  // A key whose entry has no picture gets the default one.
  return entry.avatar ? entry.avatar : _wiring.avatarDatabase.GetDefaultAvatar().avatar;
}

void FriendsPageView::OnRowAction(const FriendEntry& entry, FriendAction action) {
  // The entry is copied: the player may answer the question after a render has refilled _rows.
  const Callback run{this, [this, action, entry] { Run(action, entry).Forget(); }};
  if (action == FriendAction::Remove) return FriendsToast::Confirm(ConfirmRemoveTerm, run);
  if (action == FriendAction::Block) return FriendsToast::Confirm(ConfirmBlockTerm, run);
  run();
}

void FriendsPageView::OpenProfile(const FriendEntry& entry) const {
  if (entry.uuid.empty()) return;
  Leaderboards::LeaderboardProfileModel row;
  row.playerId = entry.uuid;
  row.name = entry.name;
  row.avatarSprite = AvatarFor(entry.avatar_asset);
  row.avatarUrl = entry.avatar_asset;
  Ui::PanelSignals::ShowPopup->Dispatch({Ui::LurbinPanelIds::PUBLICPROFILEVIEW,
                                         PublicProfileViewRequest(std::move(row), Leaderboards::LeaderboardType::Global,
                                                                  std::nullopt, false, nullptr, false),
                                         Ui::PanelShowMode::Stack});
}

// Uses no member, so it needs no handle to finish after the page is gone. The entry comes by
// value, since a reference could die during the wait.
Task<> FriendsPageView::Run(FriendAction action, FriendEntry entry) {
  const FriendActionOutcome outcome = co_await FriendsService::Act(action, std::move(entry));
  FriendsToast::Show(outcome.MessageTerm.value_or(""));
}

void FriendsPageView::RefreshButtons() {
  const std::string& text = _wiring.codeInput.Text();
  // Send makes the same test before anything else, so the label and the button's effect agree.
  const bool joins = JoinDuel() && IsJoinCode(text);
  _wiring.pasteButton.SetInteractable(!_sending);
  _wiring.sendButton.SetInteractable(!_sending && (IsPlayerId(text) || joins));
  const std::string_view term = joins ? JoinDuelTerm : SendTerm;
  if (_wiring.sendLabel.Term() != term) _wiring.sendLabel.SetTerm(term);
}

Task<> FriendsPageView::Send() {
  const std::string code = _wiring.codeInput.Text();
  if (JoinDuel() && IsJoinCode(code)) {
    if (!_sending) co_await Join(code);
    co_return;
  }
  if (_sending || !IsPlayerId(code)) co_return;
  const auto handle = Handle<FriendsPageView>(this);
  _sending = true;
  RefreshButtons();
  const FriendActionOutcome outcome = co_await FriendsService::SendByCode(code);
  // Comes before the handle test, so the answer is shown even when the page has gone meanwhile.
  FriendsToast::Show(outcome.MessageTerm.value_or(""));
  if (!handle) co_return;
  _sending = false;
  // After a failure the code stays in the field to be corrected or sent again.
  if (outcome.Succeeded) _wiring.codeInput.SetText("");
  RefreshButtons();
}

Task<> FriendsPageView::Join(std::string code) {
  const auto handle = Handle<FriendsPageView>(this);
  _sending = true;
  RefreshButtons();
  // A join that throws must clear _sending too, or the buttons would stay dead; the error then
  // goes on to the caller.
  try {
    co_await JoinDuel()(code);
  } catch (...) {
    if (handle) {
      _sending = false;
      RefreshButtons();
    }
    throw;
  }
  if (!handle) co_return;
  _sending = false;
  _wiring.codeInput.SetText("");
  RefreshButtons();
}

void FriendsPageView::OnPaste() {
  auto* clipboard = FindService<Platform::IClipboard>();
  if (!clipboard) return;
  if (const std::optional<std::string> code = CodeFromClipboard(clipboard->Text())) {
    _wiring.codeInput.SetText(*code);
  } else {
    FriendsToast::Show("Friends/Msg/InvalidCode");
  }
  RefreshButtons();
}

// The placeholder gives way as soon as the field is focused, before a character is typed. With no
// field on the node nothing is connected, and OnDeactivated has nothing to undo.
void CodeInputPlaceholder::OnActivated() {
  _input = GetNode().Get<TextField>();
  if (!_input) return;
  _input->onFocused.Add({this, &CodeInputPlaceholder::OnFocused});
  _input->onUnfocused.Add({this, &CodeInputPlaceholder::OnUnfocused});
  Show(!_input->IsFocused());
}

void CodeInputPlaceholder::OnDeactivated() {
  if (!_input) return;
  _input->onFocused.Remove({this, &CodeInputPlaceholder::OnFocused});
  _input->onUnfocused.Remove({this, &CodeInputPlaceholder::OnUnfocused});
  // Leaves the placeholder visible, as no loss of focus will be heard from here on.
  Show(true);
}

void CodeInputPlaceholder::Show(bool shown) const {
  if (Graphic* placeholder = _input ? _input->Placeholder() : nullptr) placeholder->GetNode().SetActive(shown);
}

}  // namespace Brackenhold::Social::Friends
