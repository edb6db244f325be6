#pragma once
// The game flow: the state of the game on the board, game start in every mode, each stone, turns,
// five-in-a-row and full-board detection, the computer's moves, tips, take-back and forbidden points.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/MonoSingleton.h"
#include "framework/Types.h"
#include "game/AIInterface.h"
#include "game/BoardSeams.h"
#include "game/ChessMapData.h"

// Services of other folders that the game flow calls through a seam; the boot wires them. Each
// may stay empty: the flow then uses the default named on it, or logs and does without.
struct GameServices {
    // Shows a toast (HintManager::ShowHint); empty: the text is logged.
    std::function<void(const std::string& text)> showHint;
    // Plays a sound once at volume 1, pitch 1; empty: the SoundManager.
    std::function<void(const std::string& name)> playSound;
    // Analytics: a game of this mode and index starts (the SDK bridge's GameModeStart); empty: none.
    std::function<void(GameModel model, std::uint32_t index)> gameModeStart;
    // Puzzle levels: the depth of the chapter of level `levelId` when the level table has a record
    // for it, none otherwise; empty: the level and chapter tables of the ConfigManager.
    std::function<std::optional<std::int32_t>(std::uint32_t levelId)> levelDepth;
    // A preset position by resource path ("Levels/2/3", "ChallengeLv/7"), or null when missing;
    // empty: every position is missing.
    std::function<std::shared_ptr<const ChessMapData>(const std::string& path)> loadPosition;
    // Analytics: a custom event (the SDK bridge's CustomEventMap); empty: none.
    std::function<void(const std::string& eventId, const std::string& key, const std::string& value)>
        customEvent;
};

// Registers the game flow's components with the component registry (boot, before the scene loads).
void RegisterGameComponents();

// The pending opening move of the computer: a one-shot timer of two seconds.
struct WaitHandle {
    bool running = false;
    std::uint64_t serial = 0;  // the game it belongs to
};

// The game flow. One instance for the whole run (under "Main"); every operation on the main
// thread, except the engine searches, which run on the worker pool and post their answers back.
class GameLogic : public MonoSingleton<GameLogic> {
    RT_COMPONENT(GameLogic)

public:
    GameLogic();
    ~GameLogic() override;

    // The scene's settings (challenge counts) are read; the whole state is written (dump, expect).
    void Serialize(rt::Fields& fields) override;

    // ---- What the screens read ----
    GameType GetGameType() const { return gameType; }
    void SetGameType(GameType type) { gameType = type; }
    const std::shared_ptr<AIInterface>& GetAI() const { return aI; }
    void SetAI(std::shared_ptr<AIInterface> ai) { aI = std::move(ai); }
    GameModel GetGameModel() const { return mGameModel; }
    ChessType GetPlayerChess() const { return mPlayerChess; }
    ChessType GetCurChessTurn() const { return mChessTurn; }
    void SetCurChessTurn(ChessType turn) { mChessTurn = turn; }
    // The engine level of a game against the computer, the level id of a puzzle, the challenge's
    // number; and the index the game was entered with (the difficulty shown in the title).
    std::uint32_t GetModelLevelIndex() const { return mModelLevelIndex; }
    std::uint32_t GetTitleIndex() const { return mTitleIndex; }
    std::uint32_t GetBigLevel() const { return mBigLevel; }
    void SetBigLevel(std::uint32_t chapter) { mBigLevel = chapter; }
    // Stones laid out before the first move of this game (a puzzle's preset position).
    std::size_t PresetStoneCount() const { return presetStones_; }
    GameStage GetGameState() const { return gameState.load(); }
    void SetGameState(GameStage stage) { gameState.store(stage); }
    std::int32_t challengeLvCount() const;
    bool CanTakeBack() const;
    // The stones on the board in the order they were placed (preset stones first).
    const std::vector<IChessCell*>& Stones() const { return PutChessList; }
    // The forbidden points the engine reported after the last stone, and the cells showing them.
    const std::vector<BoardPoint>& ForbiddenPoints() const { return forbidenPos; }
    const std::vector<IChessCell*>& ForbiddenMarkers() const { return ForbidenChessList; }
    // The latest level or challenge position, or none.
    const std::shared_ptr<const ChessMapData>& LevelPosition() const { return LevelData; }
    // How far the person has followed a puzzle's numbered markers (0: not following them).
    std::int32_t ScriptedReplyStep() const { return followList; }

    // ---- What the screens choose ----
    // The colour the person takes in games against the computer, from the next start on.
    void ChoosePersonBlack(bool black) { playerBlack = black; }
    bool PersonPlaysBlack() const { return playerBlack; }
    // The difficulty marked in the difficulty list (its record id), entered with "start".
    void SelectDifficulty(std::uint32_t id) { modelAILevel = id; }
    std::uint32_t SelectedDifficulty() const { return modelAILevel; }
    // A level asked for by number on the menu: the level list opens on it and starts it once.
    void RequestLevel(std::int32_t id) { UnLockIndex = id; }
    std::int32_t TakeRequestedLevel() {
        std::int32_t id = UnLockIndex;
        UnLockIndex = 0;
        return id;
    }
    // ---- The rule set: one value, stored and told to the engine by one setter ----
    // The rule chosen for games against the computer and two-player games ("Gomoku_ruleSet"; a
    // profile from before rule sets: renju when "gomokeForbiden" is 1, else freestyle).
    RuleSet GetRuleSet() const;
    // Stores the rule ("Gomoku_ruleSet", and "gomokeForbiden" 1 for renju, 0 for the others, so
    // the menu's switch shows it) and tells the engine at once.
    void SetRuleSet(RuleSet rule);
    // The menu's forbidden-move switch: renju when on, freestyle when off.
    void SetForbiddenRule(bool on) { SetRuleSet(on ? RuleSet::Renju : RuleSet::Freestyle); }
    // The rule of the game on the board: puzzles and the daily challenge are set for freestyle and
    // renju only, so they play renju under renju and freestyle under every other rule.
    RuleSet RuleInPlay() const;
    // Black's forbidden points apply in the game on the board.
    bool IsForbiddenRule() const { return RuleInPlay() == RuleSet::Renju; }

    // ---- Wiring (boot) ----
    void SetBoardView(IBoardView* view) { boardView_ = view; }
    void SetBoardInput(IBoardInput* input) { boardInput_ = input; }
    IBoardView* BoardView() const { return boardView_; }
    IBoardInput* BoardInput() const { return boardInput_; }
    GameServices& Services() { return services; }
    const GameServices& Services() const { return services; }
    // A toast through the wired service (logged without one), the "computer is thinking" toast,
    // and a sound played once: the one way the board, the flow and the screens show them.
    void ShowHint(const std::string& text) const;
    void ShowBusyHint() const;
    void PlaySound(const std::string& name) const;

    // ---- Game flow ----
    // Starts a game of this mode: the difficulty (0..8) against the computer, the level id of a
    // puzzle, the challenge's number. Every screen starts its game here; the game screen follows
    // on the start notification, so it may open before or after.
    void EnterGame(GameModel model, std::uint32_t index = 0);
    // The same, the person taking Black (or White) in this and later games against the computer.
    void EnterGame(GameModel model, std::uint32_t index, bool personBlack);
    void SetAILevel(std::uint32_t level);
    void RestartGame();
    void StartGame();
    void PutChess(BoardPoint pos);
    void InitPutChess(std::int32_t type, BoardPoint pos);
    std::int32_t GetStepByChessType(ChessType type) const;
    bool CheckOneLine(BoardPoint pos, ChessType type, BoardPoint offset);
    // Rings the line the winning stone at pos completed (the engine said it won).
    void RingWinningLine(BoardPoint pos, ChessType type);
    // Stones of `type` in the run through pos along offset, pos included.
    std::int32_t RunLength(BoardPoint pos, ChessType type, BoardPoint offset);
    bool CheckGameOver(BoardPoint pos, ChessType type);
    void WaitGameOver();
    void SendMessageEndChessPos();
    // The cell of a board point, or null off the board or without a board view.
    IChessCell* GetCell(BoardPoint pos) const;

    // The person's colour from now on (an opening rule's swap): the engine and the board input follow.
    void SetPersonColour(ChessType colour);

    // ---- Computer moves, tips, take-back ----
    void PutChessByAI();
    // Asks the engine for a suggestion for the side to move and calls `action` with its cell.
    void TipChessByAI(std::function<void(IChessCell& cell)> action);
    void TakeBackChess();
    void TakeBackOneStep();

    // ---- Forbidden points ----
    void UpdateForbidenChess();

    // ---- Puzzle levels (scripted replies and level tips) ----
    void TipChessInLevel(const std::function<void(IChessCell& cell)>& action);
    void AIPutChessByFollow();
    // Stars of a won game (1..3) from the game clock in seconds and the person's moves: the
    // level's limits in Level, the difficulty's in AI, otherwise 1. A limit met exactly counts.
    std::int32_t GetStarNum(std::int32_t time, std::int32_t step) const;

    // Which game the board holds: changes at every game start and take-back step, so an answer
    // computed or scheduled for an earlier board is recognised as stale and dropped.
    std::uint64_t BoardSerial() const;

protected:
    // Timers aim at this object; none may outlive it.
    void OnDestroy() override;

private:
    friend struct GameLogicTestAccess;  // tests arrange a state no screen could reach directly

    // The game flow's state, in field order (the dump shows it; the screens read it above).
    GameType gameType = GameType::Null;
    GameModel mGameModel = GameModel::AI;
    std::shared_ptr<AIInterface> aI;  // null until the start screen creates it
    ChessType mPlayerChess = ChessType::White;
    ChessType mChessTurn = ChessType::Black;
    std::shared_ptr<const ChessMapData> LevelData;  // latest level or challenge position, or none
    std::uint32_t mModelLevelIndex = 0;
    std::uint32_t mTitleIndex = 0;
    std::uint32_t mBigLevel = 0;
    // Tells the engine the rule (SetForbiden, and SetRule for the rules beyond it).
    void TellEngineRule(RuleSet rule);
    mutable std::optional<RuleSet> ruleSet_;  // read from the store on first use (main thread)
    std::vector<BoardPoint> forbidenPos;
    std::vector<IChessCell*> PutChessList;
    std::vector<IChessCell*> ForbidenChessList;
    // Also written by the computer's worker (it enters Wait), hence atomic.
    std::atomic<GameStage> gameState{GameStage::Ready};
    static_assert(sizeof(std::atomic<GameStage>) == 4 && std::atomic<GameStage>::is_always_lock_free,
                  "the stage is one lock-free 32-bit value shared with the worker");
    std::uint32_t modelAILevel = 0;
    bool playerBlack = true;
    std::int32_t UnLockIndex = 0;
    std::int32_t gumokuChallengeLvCount = 30;  // set with the scene
    std::int32_t cnChessChallengeLvCount = 0;
    WaitHandle wait2Sec;
    std::int32_t followList = 0;
    BoardPoint dir0{1, 0};
    BoardPoint dir1{0, 1};
    BoardPoint dir2{1, 1};
    BoardPoint dir3{1, -1};
    std::vector<IChessCell*> lvList;

    GameServices services;

    // What a worker needs to know about the board it searched for: shared with the worker's
    // closures, so the stage write on the worker never interleaves with a new game's start and an
    // answer outliving this object is dropped.
    struct BoardTag {
        std::mutex mutex;
        std::uint64_t serial = 1;
        GameLogic* owner = nullptr;
    };

    AIInterface& Engine() const;
    bool ComputerPlays() const;
    std::optional<std::int32_t> LevelDepth(std::uint32_t levelId) const;
    std::int32_t FreeCellCount() const;
    float AIPutTime() const;
    void SwitchOffFive();
    // Timer callbacks (scheduler entries are identified by object and method).
    void waitforImg();
    void OnReplyTimer();
    void OnFollowTimer();
    void StopOpeningWait();
    void CancelReplyTimers();
    // The worker's answer, back on the main thread.
    void DeliverComputerMove(std::uint64_t serial, std::int32_t raw);
    void DeliverTip(std::uint64_t serial, std::int32_t raw, GameStage before,
                    const std::function<void(IChessCell& cell)>& action);
    // Enters Wait for the worker, unless the board it searched for is gone.
    static bool EnterWaitFor(const std::shared_ptr<BoardTag>& tag, std::uint64_t serial);
    // Whether the board a worker was started for is still the one on screen.
    static bool IsCurrent(const std::shared_ptr<BoardTag>& tag, std::uint64_t serial);
    void NextBoard(bool startStage);
    void StartPreset(bool challenge);
    void LayOutPreset(const ChessMapData& data);

    IBoardView* boardView_ = nullptr;
    IBoardInput* boardInput_ = nullptr;
    std::shared_ptr<BoardTag> tag_;
    std::uint64_t serial_ = 1;        // main-thread copy of tag_->serial
    std::uint64_t replySerial_ = 0;   // board of the pending reply timer
    std::uint64_t followSerial_ = 0;  // board of the pending scripted reply
    // Preset stones of this game at the front of PutChessList, and whether a position was laid out.
    std::size_t presetStones_ = 0;
    bool presetLoaded_ = false;
    // The rule of a puzzle that is played under one rule only (its record's "Rule"); none otherwise.
    std::optional<RuleSet> presetRule_;
};
