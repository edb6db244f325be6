#pragma once
// The in-game screen: title, players, clocks, the side to move, the top bar and the bottom bar in
// its play and after-game states, the result record of every finished game, and the assists
// (take-back, tips, skip level, chapter pass) with their free counters and rewarded videos.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/Messages.h"
#include "platform/AdTypes.h"
#include "screens/GameUI/GameUIBase.h"

// The screen "GameUI" on the middle canvas, laid over the board. Built once and kept by the
// screen manager; it listens to the game flow's notifications while it is shown and to rewards
// for the life of the object. Main thread only. The assists live in GameUIAssist.cpp.
class GameUI final : public GameUIBase {
public:
    static constexpr const char* NAME = "GameUI";
    // Seconds the start banner stays up.
    static constexpr float kStartBannerSeconds = 2.0f;
    // Gap between the buttons of the bottom row.
    static constexpr float kBottomSpacing = 44.0f;
    // The leave-confirm box: its question and its two buttons.
    static constexpr std::uint32_t kLeaveGameText = 620;
    static constexpr std::uint32_t kLeaveText = 621;
    static constexpr std::uint32_t kStayText = 622;

    ~GameUI() override;

    EUICanvas GetUICanvas() override { return EUICanvas::Middle; }
    void OnInitialize(rt::RectTransform* uiRoot) override;
    void OnShow(const UIArgs& paras) override;
    void OnClose() override;
    void OnDestory() override;
    std::optional<std::vector<std::uint32_t>> NotificationRegister() override;
    void NotificationHandle(std::uint32_t msgID, const MessageContent& content) override;

    // ---- Buttons ----
    void BtnEvnt_Close();
    void BtnEvnt_Restart();
    void BtnEvnt_Share();
    // Opens the free analysis on the board as it stands (two players, or a finished game).
    void BtnEvnt_Analysis();
    void BtnEvnt_Again();
    void BtnEvnt_Next();
    void BtnEvnt_NextDifficulty();
    void BtnEvnt_TakeBack();
    void BtnEvnt_Tip();
    void BtnEvnt_Jump();

    // ---- Refreshes (also used by the assists) ----
    void InitBottomBtnState();
    void UpdateCurChoose();
    void UpdatePlayerChessType(ChessType curtype);
    void UpdateCurModel();
    void UpdateTakeBackState();
    void UadateTakeBackTimes();
    void UpdateTipsTimes();
    void UpdateTime();
    // The analysis button: in two-player games, and on any game once it has ended.
    void UpdateAnalysisBtn();

    // ---- Rewards of rewarded videos, by scene; each acts only on its own scene ----
    void PlayerRegetAwardVideoCallBack(const std::string& scene);
    void PlayerTipsAwardVideoCallBack(const std::string& scene);
    void PlayerChallengeRegetAwardVideoCallBack(const std::string& scene);
    void PlayerChallengeTipsAwardVideoCallBack(const std::string& scene);
    void PlayerJumpAwardVideoCallBack(const std::string& scene);
    void ChapterpassAwardVideoCallBack(const std::string& scene);

    // ---- Confirm actions of the video offers, and of the tip notice ----
    void TackBack_Init();
    void Tips_Init();
    void Jump_Init();
    void ChallengeBack_Init();
    void ChallengeTips_Init();
    void Chapterpass_Init();
    void SetTipsState();

    // Read by tests and by the game-over panel's record.
    std::int32_t CurTime() const { return mCurTime; }
    std::int32_t LeftTime() const { return leftCurTime; }
    std::int32_t RightTime() const { return rightCurTime; }
    bool ClockRunning() const { return curTimer; }
    const SettlementInfo& Info() const { return info; }
    bool NeedGoNextBigLv() const { return needGoNextBigLv; }
    bool DotTips() const { return dotTips; }

private:
    // Game flow.
    void OnGameStart();
    void OnGameOver(const GameOverMessage& message);
    void UpdateBottomBtnState(const BackToGameMessage& message);
    void OnUpdateChess();
    // Timers (scheduler entries are identified by object and method).
    void OnClockTick();
    void OnStartBannerEnd();
    // Lays the central area over the board image (every frame while shown: the window may change).
    void FollowBoard();
    void ArrangeBottom();
    void StartClock();
    void StopClock();
    // Refused while the result is shown (silently) or while the computer thinks (busy toast).
    bool BusyGuard() const;
    // Back to the screen the game was started from.
    void LeaveGame();
    // The first level of the chapter after the one of the current game.
    static std::uint32_t FirstLevelOfNextChapter(std::uint32_t levelId);
    // Whether the level just finished is the one that opens the next chapter.
    static bool OpensNextChapter(std::uint32_t levelId);
    // The record of a finished game: its mode, result and the colour sent with it.
    static SettlementInfo MakeRecord(GameModel model, GameResult result, ChessType colour);
    // A puzzle level or a daily challenge is on the board; its goal under the board.
    bool IsPuzzle() const;
    void UpdatePuzzleGoal();
    rt::Text* Txt_Goal = nullptr;

    // Assists (GameUIAssist.cpp).
    bool VideoOffered(AwardAdType type) const;
    void OfferVideo(std::uint32_t text, void (GameUI::*action)());
    void ShowEmptyToast() const;
    bool IsPersonsTurn() const;
    void EngineTip();
    void LevelTip();
    // A tip for puzzles and challenges by stage; false when it showed the tip notice instead.
    bool StagedTip();
    void ChapterPass();
    // Asks for the video of this reward; only its reward is then accepted, once.
    void PlayVideo(AwardAdType type);
    void SubscribeRewards();
    void UnsubscribeRewards();

    std::int32_t mCurTime = 0;
    std::int32_t leftCurTime = 0;
    std::int32_t rightCurTime = 0;
    bool curTimer = false;  // the one-second ticker runs
    bool needGoNextBigLv = false;
    bool delyShow = false;  // the start-banner timer runs
    bool dotTips = false;
    // The last finished game's record; the game-over panel is handed a copy.
    SettlementInfo info;
    bool rewardsSubscribed_ = false;
    std::string requestedScene_;  // the video asked for whose reward has not come yet
    rt::Rect boardRect_{};        // the board image's rectangle the central area was laid over
};
