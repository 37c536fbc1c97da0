/*
 * Binds a match to the display over a duel's board and plays a solved round's points into the
 * player's score. Show keeps its own copy of the match and fills the players' blocks, the round
 * strip, the banner and the spectator panel from it. The held round number and the counting flag
 * govern the score label: a held round's points are left out, and during the count Show leaves the
 * label to the tween. HoldRoundScore, PlayRoundScore and ReleaseScore take a round through that in
 * this order. Layout runs apart from binding, whenever the size changes.
 */
#include "duels/ui/views/duel_round_hud.h"

#include <algorithm>
#include <cmath>

#include "duels/core/duel_lobby.h"
#include "duels/runtime/duel_runtime.h"
#include "duels/ui/duel_card_round_strip.h"
#include "duels/ui/duel_text.h"
#include "engine/localization/localization.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/layout_hints.h"
#include "ui/framework/safe_area.h"

namespace Brackenhold::Duels::Ui {
namespace {

using Core::DuelMatch;
using Core::DuelRound;
using Core::DuelRoundMode;

int ScoreOf(const Core::DuelSeat* seat) { return seat ? seat->Score : 0; }

/// Every graphic under `panel` lets taps through, except those of its buttons.
void LetTapsThrough(Node& panel, const Node& back, const Node& skip) {
  for (Graphic* graphic : panel.GetAllInChildren<Graphic>(Search::IncludeInactive)) {
    const Node& node = graphic->GetNode();
    if (!node.IsInside(back) && !node.IsInside(skip)) graphic->SetBlocksTouch(false);
  }
}

}  // namespace

void DuelRoundHud::OnCreated() {
  // The designed width, word position and word size are read before any Show changes them.
  // PlaceSpectatorButtons and PlaceWord start from these values each time, so repeated calls do
  // not add up.
  _backWidth = _wiring.backButton.GetNode().Size().x;
  _wiring.backButton.onClick.Add({this, [this] { BackClicked.Raise(); }});
  _wordHome = _wiring.spectatorWord.GetNode().Position();
  _wordSize = _wiring.spectatorWord.GetNode().Size();
  _wiring.skipButton.onClick.Add({this, [this] { SkipClicked.Raise(); }});
  _wiring.skipButton.GetNode().SetActive(false);
  LetTapsThrough(_wiring.spectatorPanel, _wiring.backButton.GetNode(), _wiring.skipButton.GetNode());
  FitSafeAreaOnce();
  RefreshBanner();
}

// Under a screen that already fits the safe area, the display's own fitter would take the insets twice.
void DuelRoundHud::FitSafeAreaOnce() {
  auto* own = GetNode().GetInChildren<::Brackenhold::Ui::SafeAreaFitter>(Search::IncludeInactive);
  const Node* parent = GetNode().Parent();
  const auto* above = parent ? parent->GetInParents<::Brackenhold::Ui::SafeAreaFitter>() : nullptr;
  // Only an enabled fitter further up makes the display's own one redundant; otherwise the own
  // fitter stays in charge.
  if (!own || !above || !above->IsEnabled()) return;
  own->SetEnabled(false);
  own->GetNode().SetAnchors({0, 0}, {1, 1}).SetOffsets({0, 0}, {0, 0});
}

// ---- Layout ----

void DuelRoundHud::RefreshLayout() {
  const Vec2 size = GetNode().Size();
  // An empty size is not recorded, so a later frame tries the layout again once the node has been
  // measured.
  if (size.x <= 0 || size.y <= 0) return;
  const Vec2 change = size - _layoutSize;
  if (change.x * change.x + change.y * change.y < 1e-10f) return;
  _layoutSize = size;
  LayOutHeader(size);
  LayOutSpectatorPanel(size);
}

// The header keeps its designed width and shrinks evenly on a narrow or short screen; it never grows.
void DuelRoundHud::LayOutHeader(Vec2 size) {
  Node* header = _wiring.myBlock.Parent();
  if (!header) return;
  // Made on the first layout and then reused. It takes the header's place among its siblings,
  // which keeps the drawing order, and one scale on it shrinks the header together with its
  // distance from the top.
  if (!_stripViewport) {
    Node& viewport = GetNode().AddChild("StripViewport");
    viewport.SetSiblingIndex(header->SiblingIndex());
    viewport.SetAnchors({0.5f, 1}, {0.5f, 1}).SetPivot({0.5f, 1}).SetPosition({0, 0});
    header->SetParent(viewport, Keep::LocalPlacement);
    _stripViewport = &viewport;
  }
  const float reference = std::max(1.0f, _wiring.stripReferenceWidth);
  // With a reference of 1170, a screen of 936 by 1500 gives min(1, 0.8, 2.5) = 0.8. The viewport
  // becomes 1170 by 1875, which at that scale covers 936 by 1500 again.
  const float scale = std::min({1.0f, size.x / reference, size.y / 600});
  _stripViewport->SetSize({reference, size.y / scale});
  _stripViewport->SetScale(scale);
}

void DuelRoundHud::LayOutSpectatorPanel(Vec2 size) {
  Node& panel = _wiring.spectatorPanel;
  const Vec2 panelSize = panel.Size();
  if (panelSize.x <= 0 || panelSize.y <= 0) return;
  const float scale = std::min({1.0f, std::max(1.0f, size.x - 48) / panelSize.x, size.y * 0.35f / panelSize.y});
  panel.SetAnchors({0.5f, 0}, {0.5f, 0});
  panel.SetScale(scale);
  // Adding the pivot's share of the scaled height puts the bottom edge 250 above the display's
  // bottom for any pivot: a height of 500 at scale 0.8 with a pivot of 0.5 gives 200 + 250 = 450.
  panel.SetPosition({0, scale * panelSize.y * panel.Pivot().y + BottomBannerHeight + 100});
}

// ---- Binding ----

void DuelRoundHud::Show(const DuelMatch& match, DuelRoundMode mode, const DuelRound* round) {
  _wiring.opponentName.SetText(DuelText::OpponentName(&match, &_wiring.opponentName));
  const Core::DuelPlayer* opponent = match.OpponentPlayer();
  DuelText::SetAvatar(&_wiring.myAvatar, DuelSelf::AvatarAsset(match).value_or(""), _wiring.avatarDatabase);
  DuelText::SetAvatar(&_wiring.opponentAvatar, opponent ? opponent->AvatarAsset : "", _wiring.avatarDatabase);

  // Round numbers repeat between matches, so a held one must not carry over into another match.
  if (_match && _match->Id != match.Id) _heldRound = 0;
  // Held and ShowMyScore read this copy, so it is replaced before they run. Pointers that Held
  // answered earlier must not be kept across a Show.
  _match = match.Clone();

  if (!_countingScore) ShowMyScore();
  _wiring.opponentScore.SetText(std::to_string(ScoreOf(match.Opponent())));

  const std::optional<int> leader = Core::DuelLobby::LeaderSeat(&match);
  _wiring.myCrown.SetActive(leader && *leader == match.MySeat);
  _wiring.opponentCrown.SetActive(leader && *leader != match.MySeat);

  _wiring.roundParams.SetParameter("value", std::to_string(DuelText::RoundPair(round ? round->Number : match.Round)));

  _wiring.roundStrip.Bind(match);
  // Bind has just given the slots the match's state, so this has to follow it; otherwise the strip
  // would reveal the points that the score still hides.
  if (const DuelRound* held = Held()) {
    if (DuelRoundIndicator* slot = _wiring.roundStrip.SlotFor(match.Me(), held)) {
      slot->SetState(slot->Round(), DuelRoundIndicatorState::Running, true, slot->Style(), std::nullopt);
    }
  }

  _watched = mode == DuelRoundMode::Guess && opponent && match.IsLive() && !match.OpponentIsBot() &&
             match.OpponentPresence == Core::DuelPresence::Watching;
  if (mode != DuelRoundMode::Guess) _sending = false;
  RefreshBanner();

  const bool spectating = mode != DuelRoundMode::Guess;
  const bool replay = mode == DuelRoundMode::Replay;
  _wiring.spectatorPanel.SetActive(spectating);
  // Stands before the early return, so that going back to guessing also hides Skip and gives the
  // way back its full width.
  PlaceSpectatorButtons(replay);
  if (!spectating) return;
  _wiring.spectatorTitle.SetTerm(
      replay ? ReplayTerm : TryingTerm,
      {{std::string(NameParameter),
        DuelText::ParamName(opponent ? opponent->Name : "", &_wiring.spectatorTitle.GetLabel())}});
  _wiring.spectatorWord.SetText(SpectatorWord(round, replay));
  PlaceWord(replay);
}

void DuelRoundHud::SetSending(bool sending) {
  _sending = sending;
  RefreshBanner();
}

void DuelRoundHud::RefreshBanner() {
  // Sending takes precedence when both hold; once it ends, the watching text returns, since
  // _watched is kept apart.
  _wiring.watchingBanner.SetActive(_sending || _watched);
  _wiring.watchingParams.SetTerm(_sending ? SendingTerm : WatchingTerm);
}

void DuelRoundHud::SetSpectatorStatus(std::string_view term) {
  LocalizedLabel& status = _wiring.spectatorStatus;
  status.GetNode().SetActive(!term.empty());
  if (!term.empty()) status.SetTerm(term);
}

void DuelRoundHud::PlaceSpectatorButtons(bool replay) {
  // Their row places them, centred together and in the reading direction.
  _wiring.skipButton.GetNode().SetActive(replay);
  const float backWidth = replay ? _wiring.backBesideSkipWidth : _backWidth;
  _wiring.backButton.GetNode().GetOrAdd<LayoutHints>().SetWidth({backWidth, backWidth, 0});
}

std::string DuelRoundHud::SpectatorWord(const DuelRound* round, bool replay) const {
  const std::string word = DuelText::Word(round ? round->Word : "");
  const std::string header = Localization::TryTranslate(YourWordTerm).value_or("");
  if (!replay || word.empty() || header.empty()) return word;
  // The header is the game's own text, so it may carry tags; the word reads large under it.
  return "<size=45%><color=#FFFFFF>" + header + "</color></size>\n" + word;
}

void DuelRoundHud::PlaceWord(bool replay) {
  // A replay adds 90 to the height and moves the word down by 45, so with a central pivot the top
  // edge stays put and the room opens below.
  const float extra = replay ? ReplayWordRoom : 0;
  _wiring.spectatorWord.GetNode().SetSize(_wordSize + Vec2{0, extra}).SetPosition(_wordHome - Vec2{0, extra / 2});
}

// ---- The round's points ----

const DuelRound* DuelRoundHud::Held() const {
  // The round may be the match's last or still its current one, so both are tried. One that is
  // unsolved, or that the other seat guessed, answers null and holds nothing back.
  if (_heldRound <= 0 || !_match) return nullptr;
  const DuelRound* round = nullptr;
  if (_match->LastRound && _match->LastRound->Number == _heldRound) round = &*_match->LastRound;
  if (!round && _match->Current && _match->Current->Number == _heldRound) round = &*_match->Current;
  const bool mine = round && round->Status == Core::DuelRoundStatus::Solved && round->GuesserSeat == _match->MySeat;
  return mine ? round : nullptr;
}

void DuelRoundHud::ShowMyScore() {
  if (!_match) return;
  const DuelRound* held = Held();
  // With 12 points in the match and 3 of them held, the label shows 9.
  _wiring.myScore.SetText(std::to_string(ScoreOf(_match->Me()) - (held ? held->Score.value_or(0) : 0)));
}

void DuelRoundHud::HoldRoundScore(int round) {
  // The number stays set even when the match does not yet show the round as solved; a later Show
  // with a newer match then finds it and holds its points.
  _heldRound = round;
  const DuelRound* held = Held();
  if (!held) return;
  ShowMyScore();
  if (DuelRoundIndicator* slot = _wiring.roundStrip.SlotFor(_match->Me(), held)) {
    slot->SetState(slot->Round(), DuelRoundIndicatorState::Running, true, slot->Style(), std::nullopt);
  }
}

float DuelRoundHud::PlayRoundScore() {
  const DuelRound* held = Held();
  DuelRoundIndicator* slot = held ? _wiring.roundStrip.SlotFor(_match->Me(), held) : nullptr;
  if (!held || !slot) {
    ReleaseScore();
    return 0;
  }
  const int points = held->Score.value_or(0);
  const int total = ScoreOf(_match->Me());
  const int before = total - points;

  Label& score = _wiring.myScore;
  Node& popNode = GetNode().AddChild("RoundScorePop");
  popNode.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f}).SetPivot({0.5f, 0.5f}).SetSize(score.GetNode().Size());
  Label& pop = popNode.Add<Label>(Label::Wiring{.style = score.Style()});
  pop.SetText("+" + std::to_string(points));
  pop.SetColor(_wiring.roundScoreColor);
  pop.SetBlocksTouch(false);
  popNode.SetScale(0);
  if (const Node* header = _wiring.myBlock.Parent()) {
    const std::array<Vec2, 4> corners = header->WorldCorners();
    const Vec2 bottomMiddle = (corners[0] + corners[3]) / 2.0f;
    // Going through the header turns the gap into a world vector that shrinks with the header: 120
    // at scale 0.8 counts as 96.
    const Vec2 down = header->LocalToWorld({0, -_wiring.roundScoreGap}) - header->LocalToWorld({0, 0});
    popNode.SetWorldPosition(bottomMiddle + down);
  }

  // The pop and the slot may be destroyed while the sequence runs, so the callbacks check them
  // through handles.
  const Handle<Node> popHandle(&popNode);
  Node& slotNode = slot->GetNode();
  const Vec2 slotScale = slotNode.Scale();
  const float largest = _wiring.roundScoreScale;
  const Handle<DuelRoundIndicator> slotHandle(slot);
  // Growing for 0.35, resting for 0.35 and flying for 0.5 put the landing at 1.2 seconds; a pause
  // of 0.15 and a count of 0.5 end at 1.85. PlayOutSeconds states that sum, so the two must change
  // together.
  Tweens::Sequence(this)
      .Append(Tweens::Scale(popNode).To(Vec2(largest), 0.35f).SetEase(Ease::OutBack))
      .AppendInterval(0.35f)
      .Append(Tweens::WorldPosition(popNode).To(slotNode.WorldPosition(), 0.5f).SetEase(Ease::InBack))
      .Join(Tweens::Scale(popNode).To(Vec2(largest / 4), 0.5f).SetEase(Ease::InQuad))
      .AppendCallback({this,
                       [this, popHandle, slotHandle, slotScale, points] {
                         if (Node* node = popHandle.Get()) node->Destroy();
                         // From here Show may bind the slot as solved but must leave the label
                         // alone. Both flags are set before the slot is checked, because the count
                         // runs even if the slot is gone.
                         _heldRound = 0;
                         _countingScore = true;
                         DuelRoundIndicator* landed = slotHandle.Get();
                         if (!landed) return;
                         landed->SetState(landed->Round(), DuelRoundIndicatorState::Solved, true, landed->Style(),
                                          points);
                         Node& node = landed->GetNode();
                         node.SetScale(slotScale);
                         Tweens::Scale(node).Punch(slotScale * 0.35f, 0.3f, 6, 0.6f).SetUnscaled();
                         landed->Flash(_wiring.slotFlashColor, 0.3f).SetUnscaled();
                       }})
      .AppendInterval(0.15f)
      .Append(Tweens::Between(this, before, total, 0.5f,
                              [this](int shown) { _wiring.myScore.SetText(std::to_string(shown)); })
                  .SetEase(Ease::OutQuad))
      .Join(Tweens::Scale(score.GetNode()).Punch(Vec2(0.3f), 0.5f, 5, 0.6f))
      .OnEnd({this,
              [this, popHandle] {
                // Removes the pop if the landing has not, then shows the newest match's total,
                // which may have changed during the count.
                if (Node* node = popHandle.Get()) node->Destroy();
                ReleaseScore();
              }})
      .SetUnscaled();
  return PlayOutSeconds;
}

void DuelRoundHud::ReleaseScore() {
  _heldRound = 0;
  _countingScore = false;
  ShowMyScore();
}

}  // namespace Brackenhold::Duels::Ui
