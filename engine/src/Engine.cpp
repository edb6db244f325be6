#include "engine/src/Engine.h"

#include <algorithm>
#include <climits>

#include "engine/src/Renju.h"

namespace gomoku {

SearchLimits LevelLimits(int level) {
    // Levels 1-7 are bounded by depth or nodes, so they repeat exactly; the
    // time limits of 4-7 are safety nets for slow devices. Level 8 uses time.
    // Each node budget is 2.3-2.5 times the one below: a ratio of 2 gave steps
    // of 64-65% once every search of these levels starts from empty tables,
    // and level 7 stays far below what level 8 searches so that 8 keeps a
    // clear margin over it (tools/match/RESULTS.md).
    SearchLimits l;
    switch (std::clamp(level, 1, 8)) {
        case 1:  // a beginner: shallow, noisy, blind to open threes at the horizon
            l.maxDepth = 1;
            l.noise = 200;
            l.leafThreats = false;
            l.maxNodes = 20000;
            break;
        case 2:
            l.maxDepth = 2;
            l.noise = 40;
            l.maxNodes = 50000;
            break;
        case 3:
            l.maxDepth = 3;
            l.maxNodes = 100000;
            break;
        case 4:
            l.maxDepth = 60;
            l.maxNodes = 10000;
            l.vcfSelf = true;
            l.vcfOpp = true;
            l.timeMs = 1500;
            break;
        case 5:
            l.maxDepth = 60;
            l.maxNodes = 24000;
            l.vcfSelf = true;
            l.vcfOpp = true;
            l.timeMs = 1500;
            break;
        case 6:
            l.maxDepth = 60;
            l.maxNodes = 55000;
            l.vcfSelf = true;
            l.vcfOpp = true;
            l.timeMs = 1500;
            break;
        case 7:
            l.maxDepth = 60;
            l.maxNodes = 140000;
            l.vcfSelf = true;
            l.vcfOpp = true;
            l.timeMs = 1500;
            break;
        default:
            l.maxDepth = 60;
            l.vcfSelf = true;
            l.vcfOpp = true;
            l.timeMs = 850;
            l.vct = true;
            l.vctNodes = 20000;
            // Measured against the sparring engine (tools/match/RESULTS.md): the
            // VCT refutation at the root and the in-tree VCF probes paid; larger
            // VCT budgets, narrower trees and the trained weights did not (yet).
            l.inSearchVcf = true;
            l.vctOpp = true;
            l.vctOppNodes = 3000;
            break;
    }
    return l;
}

class Engine::ChangeLock {
public:
    explicit ChangeLock(Engine& e) : e_(e) {
        e_.interrupt_.fetch_add(1);
        lock_ = std::unique_lock<std::mutex>(e_.mu_);
        e_.interrupt_.fetch_sub(1);
        e_.EnsureInit();
        e_.forbiddenValid_ = false;
    }
    ChangeLock(const ChangeLock&) = delete;
    ChangeLock& operator=(const ChangeLock&) = delete;

private:
    Engine& e_;
    std::unique_lock<std::mutex> lock_;
};

Engine& Engine::Instance() {
    static Engine engine;
    return engine;
}

Engine::Engine() : board_(std::make_unique<Board>()), searcher_(std::make_unique<Searcher>()) {}

Rule Engine::CurrentRule() const {
    return forbid_ ? Rule::RENJU : exactFive_ ? Rule::STANDARD : Rule::FREESTYLE;
}

void Engine::EnsureInit() {
    if (initialized_) return;
    initialized_ = true;
    board_->Reset(15, CurrentRule());
}

int32_t Engine::Init() {
    ChangeLock lock(*this);
    board_->Reset(15, CurrentRule());
    level_ = 8;
    puzzle_ = false;
    player_ = BLACK;
    timeMs_ = 0;
    roadStep_ = 0;
    searched_ = 0;
    log_.clear();
    vcfLine_.clear();
    vctLine_.clear();
    rootCand_.clear();
    searcher_->Clear();
    return 1;
}

int32_t Engine::Start(int32_t size) {
    ChangeLock lock(*this);
    if (size < 5 || size > kMaxSize) return 0;
    board_->Reset(size, CurrentRule());
    searcher_->Clear();
    return 1;
}

int32_t Engine::SetLevel(int32_t level) {
    std::lock_guard<std::mutex> lock(mu_);
    EnsureInit();
    level_ = std::clamp(level, 1, 8);
    return level_;
}

int32_t Engine::ReStart() {
    ChangeLock lock(*this);
    board_->Reset(board_->Size(), CurrentRule());
    searcher_->Clear();  // a new game starts from a clean slate
    return 1;
}

int32_t Engine::Turn(int32_t x, int32_t y) {
    ChangeLock lock(*this);
    if (!board_->OnBoard(x, y)) return 0;
    Pos p = MakePos(x, y);
    if (!board_->IsEmpty(p)) return 0;
    board_->Play(p);
    return 1;
}

int32_t Engine::TurnUndo() {
    ChangeLock lock(*this);
    if (board_->MoveCount() == 0) return 0;
    board_->Undo();
    return 1;
}

int32_t Engine::ReverseChessType() {
    ChangeLock lock(*this);
    board_->Pass();
    return board_->SideToMove();
}

int32_t Engine::ThinkMaxTime(int32_t ms) {
    std::lock_guard<std::mutex> lock(mu_);
    EnsureInit();
    timeMs_ = std::max(ms, 0);
    return timeMs_;
}

int32_t Engine::SetForbiden(int32_t flag) {
    ChangeLock lock(*this);
    forbid_ = flag != 0;
    board_->SetRule(CurrentRule());
    return forbid_ ? 1 : 0;
}

void Engine::SetExactFive(bool on) {
    ChangeLock lock(*this);
    exactFive_ = on;
    board_->SetRule(CurrentRule());
}

void Engine::SetMaxMemory(int64_t bytes) {
    ChangeLock lock(*this);
    searcher_->SetTableMemory(bytes);
}

void Engine::RefreshForbidden() {
    if (forbiddenValid_ && forbiddenFor_ == board_->Hash()) return;
    forbidden_.clear();
    if (forbid_)
        board_->ForEachEmpty([&](Pos p) {
            if (IsForbidden(*board_, p)) forbidden_.push_back(p);
        });
    forbiddenFor_ = board_->Hash();
    forbiddenValid_ = true;
}

int32_t Engine::GetForbidenCount() {
    std::lock_guard<std::mutex> lock(mu_);
    EnsureInit();
    RefreshForbidden();
    return static_cast<int32_t>(forbidden_.size());
}

int32_t Engine::GetForbidenPos(int32_t i) {
    std::lock_guard<std::mutex> lock(mu_);
    EnsureInit();
    RefreshForbidden();
    if (i < 0 || i >= static_cast<int32_t>(forbidden_.size())) return -1;
    return forbidden_[static_cast<size_t>(i)];
}

int32_t Engine::IsLevel(int32_t flag) {
    std::lock_guard<std::mutex> lock(mu_);
    EnsureInit();
    puzzle_ = flag != 0;
    return puzzle_ ? 1 : 0;
}

int32_t Engine::SetPlayerChess(int32_t colour) {
    std::lock_guard<std::mutex> lock(mu_);
    EnsureInit();
    if (colour != BLACK && colour != WHITE) return 0;
    player_ = colour;
    return player_;
}

int32_t Engine::GetRoadStep() {
    std::lock_guard<std::mutex> lock(mu_);
    return roadStep_;
}

int32_t Engine::Best(int level) {
    SearchLimits lim = LevelLimits(level);
    // Levels 1-7 must answer a position the same whatever was searched before
    // (earlier moves, tips at full strength), so they start from empty tables.
    if (level < 8) searcher_->Clear();
    // Full strength takes the time it is given; weaker levels keep their own
    // limits and only get shorter ones.
    if (timeMs_ > 0)
        lim.timeMs = (level >= 8 || lim.timeMs == 0) ? timeMs_ : std::min<int64_t>(lim.timeMs, timeMs_);
    SearchResult r = searcher_->Run(*board_, lim, &interrupt_);
    searched_ = r.nodes;
    roadStep_ = r.winPlies;
    log_ = r.Summary();
    rootCand_ = r.rootMoves;
    return r.best == kNoPos ? -1 : r.best;
}

int32_t Engine::GetBest(int32_t flag) {
    std::lock_guard<std::mutex> lock(mu_);
    EnsureInit();
    return Best(flag == 0 ? 8 : level_);
}

int32_t Engine::GetLevelBest(int32_t level) {
    std::lock_guard<std::mutex> lock(mu_);
    EnsureInit();
    return Best(level == 0 ? level_ : std::clamp(level, 1, 8));
}

SearchResult Engine::SearchWith(const SearchLimits& lim) {
    std::lock_guard<std::mutex> lock(mu_);
    EnsureInit();
    SearchResult r = searcher_->Run(*board_, lim, &interrupt_);
    searched_ = r.nodes;
    log_ = r.Summary();
    return r;
}

int32_t Engine::GetLog(int32_t i) {
    std::lock_guard<std::mutex> lock(mu_);
    if (i < 0 || i >= static_cast<int32_t>(log_.size())) return 0;
    return static_cast<unsigned char>(log_[static_cast<size_t>(i)]);
}

int32_t Engine::Solve(bool vct) {
    std::vector<Pos>& line = vct ? vctLine_ : vcfLine_;
    line.clear();
    if (!board_->HasFive()) {
        ThreatLimits tl;
        tl.stop = &interrupt_;
        tl.maxNodes = vct ? 400000 : 1000000;
        tl.maxDepth = vct ? 14 : 60;
        line = vct ? searcher_->Threats().SolveVct(*board_, tl) : searcher_->Threats().SolveVcf(*board_, tl);
    }
    roadStep_ = static_cast<int>(line.size());
    return static_cast<int32_t>(line.size());
}

int32_t Engine::GetVcfNode(int32_t i) {
    std::lock_guard<std::mutex> lock(mu_);
    EnsureInit();
    if (i == -1) return Solve(false);
    if (i < 0 || i >= static_cast<int32_t>(vcfLine_.size())) return -1;
    return vcfLine_[static_cast<size_t>(i)];
}

int32_t Engine::GetVctNode(int32_t i) {
    std::lock_guard<std::mutex> lock(mu_);
    EnsureInit();
    if (i == -1) return Solve(true);
    if (i < 0 || i >= static_cast<int32_t>(vctLine_.size())) return -1;
    return vctLine_[static_cast<size_t>(i)];
}

int32_t Engine::GetRootCand(int32_t i) {
    std::lock_guard<std::mutex> lock(mu_);
    if (i == -1) return static_cast<int32_t>(rootCand_.size());
    if (i < 0 || i >= static_cast<int32_t>(rootCand_.size())) return -1;
    return rootCand_[static_cast<size_t>(i)];
}

int32_t Engine::GetSearched() {
    std::lock_guard<std::mutex> lock(mu_);
    return static_cast<int32_t>(std::min<int64_t>(searched_, INT32_MAX));
}

int32_t Engine::SideToMove() {
    std::lock_guard<std::mutex> lock(mu_);
    EnsureInit();
    return board_->SideToMove();
}

int32_t Engine::LastMove() {
    std::lock_guard<std::mutex> lock(mu_);
    EnsureInit();
    return board_->LastMove();
}

int32_t Engine::BoardSize() {
    std::lock_guard<std::mutex> lock(mu_);
    EnsureInit();
    return board_->Size();
}

}  // namespace gomoku
