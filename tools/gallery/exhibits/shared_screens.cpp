// The dialog and the messages that every area uses.
#include "gallery/exhibit.h"
#include "game/board/widgets/lurbin_loading.h"
#include "ui/framework/ui_texts_from_code.h"
#include "ui/kit/kit.h"
#include "ui/popups/friend_message_popup.h"
#include "ui/popups/notiff_message_popup.h"
#include "ui/popups/pivot_popup.h"
#include "ui/popups/text_message_popup.h"
#include "ui/views/confirm_view.h"

namespace Brackenhold::Gallery {
namespace {

using namespace Ui;

void Confirm(Studio& studio) {
  // The term has to exist before the panel that names it. The text is given in English, then
  // Persian, and `value` fills the placeholder in both: with 400 the English reads "Skip this
  // level for 400 coins?".
  Localization::AddTerm("Sample/Skip", {"Skip this level for {[value]} coins?",
                                        "با {[value]} سکه از این مرحله رد می‌شوی؟"});
  studio.ShowPanel(LurbinPanelIds::CONFIRMVIEW,
                   ConfirmViewPanelData{.messageTerm = "Sample/Skip", .messageParams = {{"value", 400}}});
}

void Toast(Studio& studio) {
  studio.ShowMessage(MessagePopupIds::NOTIFFMESSAGEPOPUP, NotiffMessagePopupData{.message = "Warnings/RvNotCompleted"});
}

void FriendBanner(Studio& studio) {
  studio.ShowMessage(MessagePopupIds::FRIENDMESSAGEPOPUP,
                     FriendMessagePopupData{.message = UITextsFromCode::ReferralInviterPrizeReady,
                                            .friendName = studio.Pick("Shirin_7", "شیرین")});
}

void Hint(Studio& studio) {
  studio.ShowMessage(MessagePopupIds::TEXTMESSAGEPOPUP,
                     TextMessagePopupData{.message = "General/Messages/AdsNotReady", .targetPosition = {100, 900}},
                     0.3);
}

void Bubble(Studio& studio) {
  // The button is put on the stage only to give the bubble a target; it sits 48 units in from the
  // right edge.
  Node& button = Ui::Kit::Pin(Ui::Kit::AddIconButton(studio.Stage(), "XpButton", Ui::Kit::Art::kXp).node,
                              Anchor::kRight, {-48, 0});
  // The bubble's top is tied to the button's bottom and moved 36 units down, so it hangs under the
  // button with a gap. Anchor, pivot and the sign of the offset belong together: to place it
  // above, change all three.
  studio.ShowMessage(MessagePopupIds::PIVOTPOPUP, PivotPopupData{.message = UITextsFromCode::PlayerXpZero,
                                                                 .targetTransform = button,
                                                                 .targetAnchor = Anchor::kBottom,
                                                                 .positionOffset = {0, -36},
                                                                 .pivot = Anchor::kTop});
}

void Loading(Studio& studio) {
  // The wait starts with the flip, so 0.85 seconds decides which point of the animation the
  // exhibit shows.
  Game::Board::BuildLurbinLoading(studio.Stage()).FlipSequntially();
  studio.Wait(0.85);
}

const Exhibits kShared{
    {"LurbinLoading", Loading},
    {"ConfirmView", Confirm},
    {"NotiffMessagePopup", Toast},
    {"FriendMessagePopup", FriendBanner},
    {"FriendBannerAndToast", ShowFriendBannerAndToast},
    {"TextMessagePopup", Hint},
    {"PivotPopup", Bubble},
};

}  // namespace

// Stands outside the unnamed namespace because the quest exhibits call it too, over a tab that is
// already open. It adds nothing else to the stage, so it can follow any screen.
void ShowFriendBannerAndToast(Studio& studio) {
  // The banner is raised first with a last argument of 0, so that the toast comes straight after
  // it. Its hide delay is 3 against the toast's 2, which keeps the earlier message from leaving
  // before the later one. Keep the banner's delay the longer if either changes.
  studio.ShowMessage(
      MessagePopupIds::FRIENDMESSAGEPOPUP,
      Ui::FriendMessagePopupData{
          .message = "Friends/Notiff/UserRequested", .friendName = studio.Pick("Shirin_7", "شیرین"), .hideDelay = 3},
      0);
  studio.ShowMessage(MessagePopupIds::NOTIFFMESSAGEPOPUP,
                     Ui::NotiffMessagePopupData{.message = "Friends/Msg/RequestSent", .hideDelay = 2});
}

}  // namespace Brackenhold::Gallery
