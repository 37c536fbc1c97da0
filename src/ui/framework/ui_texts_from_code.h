// The texts that code, rather than a layout, puts on screen.
#pragma once

namespace Brackenhold::Ui::UITextsFromCode {

// Terms of short messages.
inline constexpr const char* LeaderboardHasNotPlayerYet = "Msg/LeaderboardHasNotPlayerYet";
// Constant and term are separate: renaming the constant leaves the string as it was, and the
// string is what stands for the text.
inline constexpr const char* LeaderboardNameSaveWentWrong = "Msg/LeaderboardNameSaveWentWrong";
inline constexpr const char* WeeklyLeaderboardPrizeReady = "Msg/WeeklyLeaderboardPrizeReady";
inline constexpr const char* ReferralInviterPrizeReady = "Msg/ReferralInviterPrizeReady";
inline constexpr const char* ReferralWelcomePrizeReady = "Msg/ReferralWelcomePrizeReady";
inline constexpr const char* FeedbackRewardReady = "Msg/FeedbackRewardReady";
inline constexpr const char* DuelRewardReady = "Msg/DuelRewardReady";
inline constexpr const char* RateUsRewardReady = "Msg/RateUsRewardReady";
inline constexpr const char* ReturnNotificationPrizeReady = "Msg/ReturnNotificationPrizeReady";
inline constexpr const char* PlayerScoreIsZero = "Msg/PlayerScoreIsZero";
inline constexpr const char* PlayerXpZero = "Msg/PlayerXpZero";
inline constexpr const char* YouShouldWaitForMarathon = "Msg/YouShouldWaitForMarathon";
inline constexpr const char* LeaderboardIsNotInitialized = "Msg/LeaderboardIsNotInitialized";
inline constexpr const char* YouHaveTheLatestVersion = "Msg/YouHaveTheLatestVersion";
// The N is plain text within the term, not a placeholder like the `{0}` further down, so the limit
// itself is not held here.
inline constexpr const char* NameCannotBeLongerThanNCharacters = "Msg/NameCannotBeLongerThanNCharacters";
inline constexpr const char* NameCannotBeShorterThanNCharacters = "Msg/NameCannotBeShorterThanNCharacters";
inline constexpr const char* NameCanOnlyContainLettersAndNumbers = "Msg/NameCanOnlyContainLettersAndNumbers";
// The capital T inside the word is in the term as well as in the name, and a term that differs
// only in case is a different string.
inline constexpr const char* SomeThingWentWrong = "Msg/SomeThingWentWrong";
inline constexpr const char* SuccessfullyCompleted = "Msg/SuccessfullyCompleted";
inline constexpr const char* NotFound = "Msg/NotFound";
inline constexpr const char* PleaseWait = "Msg/PleaseWait";
inline constexpr const char* DisableVPN = "Msg/DisableVPN";
inline constexpr const char* FetchFailed = "Msg/FetchFailed";
inline constexpr const char* NoFriend = "Msg/NoFriend";
inline constexpr const char* SelfFriendshipNotAllowed = "Msg/SelfFriendshipNotAllowed";
inline constexpr const char* FriendNotFound = "Msg/FriendNotFound";
inline constexpr const char* FriendExist = "Msg/FriendExist";
inline constexpr const char* SignedOut = "Msg/SignedOut";
// The term has a space that the constant's name has not, so it cannot be worked out from the name.
inline constexpr const char* LeaderboardLoadingTerm = "Msg/Leaderboard Loading";
inline constexpr const char* LeaderboardUnavailableTerm = "Msg/LeaderboardUnavailable";
// Has a space too, unlike the leaderboard's unavailable term just above, so the form of one is no
// guide to the other.
inline constexpr const char* ShopUnavailableTerm = "Msg/Shop Unavailable";
inline constexpr const char* CopiedTerm = "Msg/Copied";
// From here to the level-up term, the last word of the constant's name is absent from the term.
inline constexpr const char* NotEnoughGemsMessage = "Msg/NotEnoughGems";
inline constexpr const char* FetchingData = "Msg/Fetching";
inline constexpr const char* PlayerLevelUpMessage = "Msg/PlayerLevelUp";
// From here the terms leave the `Msg/` root and their first part varies, so putting `Msg/` before
// a name does not give them.
inline constexpr const char* UserNotFoundError = "Profile/UserNotFoundError";
// The term is named for the advice and the constant for the cause, so a search for one name does
// not turn up the other.
inline constexpr const char* NoInternetConnection = "General/Message/CheckInternet";
inline constexpr const char* ProfileUnavailableTerm = "PublicProfile/UnavailableTitle";
inline constexpr const char* AuthenticationErrorTitle = "Title/AuthenticationError";
// These terms start at `RewardedShare/`, while the message that goes with the share is under
// `Share/RewardedShare/` further down. The two roots are not interchangeable.
inline constexpr const char* RewardedShareTitleTerm = "RewardedShare/Title";
inline constexpr const char* RewardedShareDescriptionTerm = "RewardedShare/Description";
inline constexpr const char* RewardedShareButtonTerm = "RewardedShare/ShareButton";
inline constexpr const char* RewardedShareLaterTerm = "RewardedShare/Later";
inline constexpr const char* RewardedShareThanksTerm = "RewardedShare/Thanks";

// Terms that announce unlocked content.
inline constexpr const char* PlayerUnlockedLeaderboard = "ContentManager/UnlockNotiffMessages/Leaderboard";
// The terms of this group are one path with a different last part. The spelling
// `UnlockNotiffMessages` belongs to each of them, so changing it in one line would part that term
// from the rest.
inline constexpr const char* PlayerUnlockedDailyChallenge = "ContentManager/UnlockNotiffMessages/DailyChallenge";
inline constexpr const char* PlayerUnlockedDailyReward = "ContentManager/UnlockNotiffMessages/DailyReward";
inline constexpr const char* PlayerUnlockedQuests = "ContentManager/UnlockNotiffMessages/Quests";
inline constexpr const char* PlayerUnlockedShop = "ContentManager/UnlockNotiffMessages/Shop";
inline constexpr const char* PlayerUnlockedMarathon = "ContentManager/UnlockNotiffMessages/Marathon";
inline constexpr const char* PlayerUnlockedStats = "ContentManager/UnlockNotiffMessages/Stats";
inline constexpr const char* PlayerUnlockedFreeGem = "ContentManager/UnlockNotiffMessages/FreeGem";
inline constexpr const char* PlayerUnlockedMosaicRestore = "ContentManager/UnlockNotiffMessages/MosaicRestore";
inline constexpr const char* PlayerUnlockedSpinner = "ContentManager/UnlockNotiffMessages/Spinner";
inline constexpr const char* PlayerUnlockedDuels = "ContentManager/UnlockNotiffMessages/Duels";

// Share texts. A prefix and the name of a part make a term.
inline constexpr const char* SharePrefix = "Share/";
// A prefix ends in its own slash, so the part follows directly: this one and `Subject` give
// `Share/AskFriend/Subject`, the next constant. Both sides are plain pointers if the part is a
// literal, so one must become a `std::string` before `+` can join them.
inline constexpr const char* AskFriendPrefix = "Share/AskFriend/";
inline constexpr const char* AskFriendSubjectTerm = "Share/AskFriend/Subject";
inline constexpr const char* AskFriendMessageTerm = "Share/AskFriend/Message";
inline constexpr const char* MarathonPrefix = "Share/Marathon/";
inline constexpr const char* JourneyPrefix = "Share/Journey/";
inline constexpr const char* DailyChallengePrefix = "Share/DailyChallenge/";
// The closing slash of the daily challenge prefix keeps the two apart: a term that begins with
// this one does not begin with `Share/DailyChallenge/`.
inline constexpr const char* DailyChallengeCalendarPrefix = "Share/DailyChallengeCalendar/";
inline constexpr const char* LeaderboardSharePrefix = "Share/Leaderboard/";
// The part here is `RankupMessage`, so the leaderboard prefix joined with a plain `Message` gives
// another term.
inline constexpr const char* LeaderboardRankupShareMessageTerm = "Share/Leaderboard/RankupMessage";
inline constexpr const char* ProfilePrefix = "Share/Profile/";
inline constexpr const char* LevelUpPrefix = "Share/LevelUp/";
inline constexpr const char* LevelUpMessageTerm = "Share/LevelUp/Message";
inline constexpr const char* RewardedSharePrefix = "Share/RewardedShare/";
// Repeats the prefix above with `Message` added, so a change to that path has to be made in both
// lines.
inline constexpr const char* RewardedShareMessageTerm = "Share/RewardedShare/Message";

// English texts and formats, shown as they are.
inline constexpr const char* AdNotReadyTitle = "Ad not ready!";
inline constexpr const char* AdNotReadyDescription = "Please check your internet connection";
inline constexpr const char* AdRewardFailedTitle = "Reward failed!";
inline constexpr const char* AdRewardFailedDescription = "Please watch the full ad to get the reward";
inline constexpr const char* DebugExceptionDescription = "Debug exception sent";
// Holds the text itself in spite of the ending `Term`: there is no path in it to look up.
inline constexpr const char* LeaderboardNameTerm = "You";
inline constexpr const char* NameCannotBeEmpty = "Name cannot be empty";
// The `{0}` has to be filled in before the text is shown: with `Language` it reads `Language set.
// Will apply after next opening`.
inline constexpr const char* WillApplyAfterRestart = "{0} set. Will apply after next opening";
// Takes three numbers, each padded to two digits in the .NET notation: 1, 5 and 9 give `01:05:09`.
// `std::format` does not read `00` that way, so the text needs a formatter that knows this
// notation.
inline constexpr const char* NextRewardTime = "{0:00}:{1:00}:{2:00}";

}  // namespace Brackenhold::Ui::UITextsFromCode
