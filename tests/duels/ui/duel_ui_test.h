// The duel screens' fixture: a purse of hearts and coins that answers the resource requests as the game's resources
// do, the toasts and panels the screens ask for, and a scripted duel service in the hub.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../hub/fake_duel_service.h"
#include "duels/core/duel_gate.h"
#include "duels/core/duel_messages.h"
#include "duels/hub/duel_hub.h"
#include "duels/ui/duel_flow.h"
#include "duels/ui/duel_hearts.h"
#include "duels/ui/duel_ui_config.h"
#include "support/screen_test.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Testing {

/// Answers as set; counts what it was asked.
class ScriptedDuelService : public FakeDuelService {
 public:
  using DuelMatchResult = Duels::Core::DuelMatchResult;

  // The answers below are not used up by a call: each is given again until the test sets another.
  DuelMatchResult createRoom;
  DuelMatchResult join;
  DuelMatchResult get;
  DuelMatchResult remove;
  Duels::Core::DuelJoinCodePreview preview;
  Duels::Core::DuelJoinCodeResult roomCode;
  Duels::Core::DuelNudgeResult nudge;
  Duels::Core::DuelOffersResult offers;
  // Codes in the order they were asked for, repeats included.
  std::vector<std::string> previewed;
  std::vector<std::string> joined;
  int nudges = 0;
  int gets = 0;
  int deletes = 0;
  std::vector<std::string> paid;
  std::vector<std::string> settled;

  // The code is noted before the answer is made, so a test sees the request even when the answer
  // is a failure.
  Task<Duels::Core::DuelJoinCodePreview> PreviewJoinCode(std::string code) override {
    previewed.push_back(code);
    return Done(preview);
  }
  Task<DuelMatchResult> JoinByCode(std::string code) override {
    joined.push_back(code);
    return Done(join);
  }
  Task<DuelMatchResult> CreateRoom(std::string) override { return Done(createRoom); }
  Task<Duels::Core::DuelOffersResult> Offers(std::string, int) override { return Done(offers); }
  Task<Duels::Core::DuelJoinCodeResult> CreateRoomCode(std::string) override { return Done(roomCode); }
  Task<DuelMatchResult> Get(std::string, std::optional<int>, std::optional<Duels::Core::DuelPresence>) override {
    ++gets;
    return Done(get);
  }
  Task<Duels::Core::DuelNudgeResult> Nudge(std::string) override {
    ++nudges;
    // The nudge is already counted here, so a test can see that it went out while its answer is
    // still held back.
    if (nudgeWaits) return nudgeWaits->GetTask();
    return Done(nudge);
  }
  /// When set, a nudge waits for it.
  std::optional<TaskSource<Duels::Core::DuelNudgeResult>> nudgeWaits;
  Task<DuelMatchResult> Delete(std::string) override {
    ++deletes;
    return Done(remove);
  }
  // Fees are only noted, in call order and with repeats, so a fee settled twice shows up as two
  // entries.
  void FeePaid(const std::string& id) override { paid.push_back(id); }
  void FeeSettled(const std::string& id) override { settled.push_back(id); }
};

// Wires the purse, the toast and panel lists and the scripted service together before a test body
// runs. Tests set balances and answers, drive a screen or a flow, then read the lists.
class DuelUiTest : public ScreenTest {
 protected:
  DuelUiTest() {
    consume.RegisterListener({this, &DuelUiTest::OnConsume});
    add.RegisterListener({this, &DuelUiTest::OnAdd});
    canConsume.RegisterListener({this, &DuelUiTest::OnCanConsume});
    // The config holds addresses of this fixture's members, so it must not outlive the fixture;
    // the destructor takes it out again.
    Duels::Ui::DuelUiConfig::Install(Duels::Ui::DuelUiConfig{.gameMode = &gameMode,
                                                             .consumeResource = &consume,
                                                             .addResource = &add,
                                                             .canConsumeResource = &canConsume,
                                                             .share = &share});
    share.RegisterListener({this, [this](const ShareRequestData& request) { shares.push_back(request); }});
    Duels::Core::DuelToast::SetSink([this](std::string_view term) { toasts.emplace_back(term); });
    // Parameters are dropped, so toasts with and without them land in one list in the order shown.
    Duels::Core::DuelToast::SetParamsSink(
        [this](std::string_view term, const Duels::Core::DuelToast::Parameters&) { toasts.emplace_back(term); });
    Ui::PanelSignals::ShowPanel->AddListener({this, [this](const Ui::PanelShowRequest& request) {
                                                // Id and data are pushed together, so the same index
                                                // in both lists belongs to one request.
                                                panels.push_back(request.panelId);
                                                panelData.push_back(request.data);
                                              }});
    // Both overrides hold the gate open, so a test depends neither on the switch nor on the
    // player's progress.
    Duels::Core::DuelGate::SwitchedOnOverride() = true;
    Duels::Core::DuelGate::UnlockedOverride() = true;
    Duels::DuelHub::SetService(service);
  }
  ~DuelUiTest() override {
    Duels::DuelHub::SetService(nullptr);
    Duels::Ui::DuelUiConfig::Install(std::nullopt);
  }

  // A match between two players, with the local one in seat 0. It has no fee until WithFee adds
  // one.
  static Duels::Core::DuelMatch Match(std::string id,
                                      Duels::Core::DuelStatus status = Duels::Core::DuelStatus::Active) {
    Duels::Core::DuelMatch match{.Id = std::move(id), .Language = "en", .Status = status, .Version = 1};
    match.Seats = {{.Index = 0, .Player = Duels::Core::DuelPlayer{.Uuid = "me", .Name = "Me"}, .IsMe = true},
                   {.Index = 1, .Player = Duels::Core::DuelPlayer{.Uuid = "them", .Name = "Zed"}}};
    return match;
  }

  // Works on its own copy, so the match passed in keeps its old fee and one base match can give
  // several fee states.
  static Duels::Core::DuelMatch WithFee(Duels::Core::DuelMatch match, Duels::Core::DuelFeeStatus status,
                                        int amount = 1) {
    match.Fee = Duels::Core::DuelFee{.Amount = amount, .Status = status};
    return match;
  }

  int hearts = 4;
  int coins = 420;
  // While set, a heart payment succeeds and leaves the balance alone, even at 0 hearts.
  bool unlimitedHearts = false;
  std::vector<std::string> toasts;
  std::vector<std::string> panels;
  std::vector<Ui::PanelData> panelData;
  std::vector<ShareRequestData> shares;
  Game::GameModeVariable gameMode;
  Game::GameEventResourceConsume consume;
  Game::GameEventResourceAdd add;
  Game::GameEventCanConsumeResource canConsume;
  ShareRequestGameEvent share;
  std::shared_ptr<ScriptedDuelService> service = std::make_shared<ScriptedDuelService>();

 private:
  // Whatever is not a heart is taken from the coins. The reference lets the callers change the
  // balance in place.
  int& Balance(Game::ResourceType type) { return type == Game::ResourceType::Heart ? hearts : coins; }

  // Pays in full or not at all. With 4 hearts, a request for 1 applies 1, leaves 3 and answers
  // true; with 0 hearts it applies 0 and answers false, so the balance does not go below zero.
  void OnConsume(const Game::ConsumeResourceModel& model) {
    model.handled = true;
    const bool unlimited = unlimitedHearts && model.type == Game::ResourceType::Heart;
    const bool enough = unlimited || Balance(model.type) >= model.amount;
    model.appliedAmount = enough && !unlimited ? model.amount : 0;
    Balance(model.type) -= model.appliedAmount;
    // Answered last, so a callback that looks at the balance or at appliedAmount finds the payment
    // already made.
    model.callback(enough);
  }
  void OnAdd(const Game::AddResourceModel& model) {
    model.handled = true;
    model.appliedAmount = model.amount;
    Balance(model.type) += model.amount;
  }
  // Only answers; the balance changes when OnConsume is asked.
  void OnCanConsume(const Game::ResourceType& type, const int& amount, const Delegate<bool>& answer) {
    answer(unlimitedHearts || Balance(type) >= amount);
  }
};

}  // namespace Brackenhold::Testing
