/*
 * Shows a star rating sheet and reports one number through a callback. Star taps store the pick
 * and unlock Submit; Submit sends the stored pick, while Not now and the back key send 0. These
 * all end in the same guarded answer, which removes the sheet and then calls back.
 */
#include "platform/desktop/screens/review_sheet_screen.h"

#include <utility>

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "platform/desktop/screens/stand_in_card.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Platform::Desktop {

using namespace Ui::Kit;

namespace {

/// Holds the stars picked until the player submits them.
class ReviewSheet final : public Component {
 public:
  struct Wiring {
    Node& stars;
    Button& submit;
    std::function<void(int stars)> onAnswer;
  };

  explicit ReviewSheet(Wiring wiring) : _wiring(std::move(wiring)) {}

  // Can run again before Submit, and the last pick counts: 2 and then 5 submits 5.
  void Pick(int stars) {
    _picked = stars;
    FillStars(_wiring.stars, stars);
    _wiring.submit.SetInteractable(true);
  }

  void Submit() { Answer(_picked); }
  void NotNow() { Answer(0); }

 private:
  // With no star picked, Submit would send 0, the same number as Not now, so its button stays
  // locked until Pick.
  void OnStarted() override { _wiring.submit.SetInteractable(false); }

  void Answer(int stars) {
    if (_answered) return;
    _answered = true;
    GetNode().Destroy();
    _wiring.onAnswer(stars);
  }

  Wiring _wiring;
  int _picked = 0;
  bool _answered = false;
};

}  // namespace

void ShowReviewSheet(std::function<void(int stars)> onAnswer) {
  Node& root = AddPhoneScreen("ReviewSheet");
  root.AddChild("Overlay").Stretch().Add<Shape>({.color = Theme::kOverlay});
  Node& card = AddCreamCard(AddSafeArea(root, BannerRoom::No));
  AddPicture(card, Art::kAppIcon, 200);
  AddText(card, "StoreReview/Title", {.type = Type::Title});
  AddText(card, "StoreReview/Body", {.type = Type::Paragraph});
  const StarRow stars = AddStarRow(card, {.size = 132, .tappable = true});
  Node& actions = AddColumn(card, "Actions");
  const TextButtonParts submit = AddButton(actions, "SubmitButton", {.term = "StoreReview/Submit"});
  const TextButtonParts notNow = AddSecondaryButton(actions, "NotNowButton", {.term = "StoreReview/NotNow"});
  SpeakPhoneLanguage(card);

  auto& sheet = root.Add<ReviewSheet>(
      ReviewSheet::Wiring{.stars = stars.holder, .submit = submit.button, .onAnswer = std::move(onAnswer)});
  // Button 0 gives 1 star, which keeps 0 free for Not now; the number is captured by value, as i
  // moves on.
  for (int i = 0; i < static_cast<int>(stars.buttons.size()); ++i) {
    stars.buttons[i]->onClick.Add({&sheet, [&sheet, given = i + 1] { sheet.Pick(given); }});
  }
  submit.button.onClick.Add({&sheet, &ReviewSheet::Submit});
  notNow.button.onClick.Add({&sheet, &ReviewSheet::NotNow});
  HoldBackKey(root, [sheet = Handle<ReviewSheet>(sheet)] {
    if (ReviewSheet* shown = sheet.Get()) shown->NotNow();
  });
}

}  // namespace Brackenhold::Platform::Desktop
