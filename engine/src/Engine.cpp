#include "engine/src/Engine.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>

#include "engine/include/gomoku.h"
#include "engine/src/Renju.h"

namespace gomoku {

SearchLimits LevelLimits(int level) {
    // Levels 1-7 are bounded by depth or nodes, so they repeat exactly; the
    // time limits of 4-7 are safety nets for slow devices. Level 8 uses time.
    // Each node budget is 2.4-2.8 times the one below: a ratio of 2 gave steps
    // of 64-65% once every search of these levels starts from empty tables,
    // and level 7 stays far below what level 8 searches so that 8 keeps a
    // clear margin over it (tools/match/RESULTS.md).
    SearchLimits l;
    switch (std::clamp(level, 1, 8)) {
        case 1:  // a beginner: no tree, natural moves near the stones, blind to broken threes
            l.maxDepth = 1;
            l.natural = true;
            l.noise = 30;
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
            l.maxNodes = 65000;
            l.vcfSelf = true;
            l.vcfOpp = true;
            l.timeMs = 1500;
            break;
        case 7:
            // Level 8's threat checks made level 7 weaker (54% against level
            // 6, 55% in renju); nodes it is, 2.8 times level 6's.
            l.maxDepth = 60;
            l.maxNodes = 180000;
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
            // Measured against the sparring engine (tools/match/RESULTS.md): more
            // time per iteration, the VCT refutation at the root and the in-tree
            // VCF probes together scored best (36-38% against 22%; no step is
            // proven alone); larger VCT budgets, narrower trees, stronger
            // reductions and the weights trained on self-play outcomes scored worse.
            l.inSearchVcf = true;
            l.vctOpp = true;
            l.vctOppNodes = 3000;
            // Exact threat replies and the threat quiescence (its leaves hold no
            // unseen VCF; the probes go): more proven wins kept; and the whole turn
            // for the iterations (35.0% against 31.7% in freestyle, 50.0% against
            // 43.3% in renju at 100 ms; RESULTS.md). The trained table (step 5)
            // beat the hand-set values head to head (54%) but not the sparring
            // engine, and with it level 8 scored only 50-59% against level 7 in
            // freestyle (70% without): it stays off.
            ApplySearchSteps(l, StepsUpTo(2) | 1u << 3);
            break;
    }
    return l;
}

void ApplySearchSteps(SearchLimits& lim, unsigned steps) {
    lim.steps = steps;
    lim.trainedEval = lim.Step(5);
    // The quiescence finds at every leaf what the short VCF probes looked for.
    if (lim.Step(2)) lim.inSearchVcf = false;
}

void FairLock::lock() {
    std::unique_lock<std::mutex> hold(mu_);
    const uint64_t ticket = next_++;
    turn_.wait(hold, [&] { return serving_ == ticket; });
}

void FairLock::unlock() {
    {
        std::lock_guard<std::mutex> hold(mu_);
        ++serving_;
    }
    turn_.notify_all();
}

class Engine::ChangeLock {
public:
    explicit ChangeLock(Engine& e) : e_(e) {
        // Raised before queueing: the search running now, and any queued ahead of this change,
        // are for a position about to go, so they stop at once and hand the lock on.
        e_.interrupt_.fetch_add(1);
        e_.lock_.lock();
        e_.interrupt_.fetch_sub(1);
        e_.EnsureInit();
    }
    ~ChangeLock() {
        e_.PublishPosition();
        e_.lock_.unlock();
    }
    ChangeLock(const ChangeLock&) = delete;
    ChangeLock& operator=(const ChangeLock&) = delete;

private:
    Engine& e_;
};

class Engine::SearchLock {
public:
    explicit SearchLock(Engine& e) : e_(e) {
        e_.lock_.lock();
        e_.EnsureInit();
        e_.started_.fetch_add(1);
    }
    ~SearchLock() {
        // A change waiting now has cut this search short (or arrived as it ended).
        if (e_.interrupt_.load() > 0) e_.interrupted_.fetch_add(1);
        e_.ended_.fetch_add(1);
        e_.lock_.unlock();
    }
    SearchLock(const SearchLock&) = delete;
    SearchLock& operator=(const SearchLock&) = delete;

private:
    Engine& e_;
};

Engine& Engine::Instance() {
    static Engine engine;
    return engine;
}

Engine::Engine() : board_(std::make_unique<Board>()), searcher_(std::make_unique<Searcher>()) {}

void Engine::EnsureInit() {
    if (initialized_) return;
    initialized_ = true;
    board_->Reset(15, rule_);
}

void Engine::PublishPosition() {
    // Computed here, under the engine lock, so that a query never has to wait for a search to
    // see the board; a renju position takes some microseconds, freestyle nothing.
    std::vector<Pos> forbidden;
    std::vector<int32_t> kinds;
    if (rule_ == Rule::RENJU)
        board_->ForEachEmpty([&](Pos p) {
            if (!IsForbidden(*board_, p)) return;
            forbidden.push_back(p);
            kinds.push_back(static_cast<int32_t>(ClassifyForbidden(*board_, p)));
        });
    std::lock_guard<std::mutex> hold(publishedMu_);
    published_.size = board_->Size();
    published_.rule = board_->GetRule();
    published_.sideToMove = board_->SideToMove();
    published_.lastMove = board_->LastMove();
    published_.lastMoveWon = board_->LastMoveWon();
    published_.forbidden = std::move(forbidden);
    published_.forbiddenKind = std::move(kinds);
}

int32_t Engine::Init() {
    ChangeLock lock(*this);
    board_->Reset(15, rule_);
    level_ = 8;
    puzzle_ = false;
    player_ = BLACK;
    timeMs_ = 0;
    {
        std::lock_guard<std::mutex> hold(publishedMu_);
        published_.roadStep = 0;
        published_.searched = 0;
        published_.log.clear();
        published_.vcfLine.clear();
        published_.vctLine.clear();
        published_.rootCand.clear();
    }
    searcher_->Clear();
    return 1;
}

int32_t Engine::Start(int32_t size) {
    ChangeLock lock(*this);
    if (size < 5 || size > kMaxSize) return 0;
    board_->Reset(size, rule_);
    searcher_->Clear();
    return 1;
}

int32_t Engine::SetLevel(int32_t level) {
    level_ = std::clamp(level, 1, 8);
    return std::clamp(level, 1, 8);
}

int32_t Engine::ReStart() {
    ChangeLock lock(*this);
    board_->Reset(board_->Size(), rule_);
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
    timeMs_ = std::max(ms, 0);
    return std::max(ms, 0);
}

int32_t Engine::SetForbiden(int32_t flag) {
    ChangeLock lock(*this);
    rule_ = flag != 0 ? Rule::RENJU : Rule::FREESTYLE;
    board_->SetRule(rule_);
    return flag != 0 ? 1 : 0;
}

namespace {

// Rules by their Gomocup "INFO rule" value, as SetRule takes them.
constexpr std::pair<int32_t, Rule> kRuleValues[] = {
    {0, Rule::FREESTYLE}, {1, Rule::STANDARD}, {4, Rule::RENJU}, {8, Rule::CARO}};

std::optional<Rule> RuleOfValue(int32_t value) {
    for (auto [v, r] : kRuleValues)
        if (v == value) return r;
    return std::nullopt;
}

int32_t ValueOfRule(Rule rule) {
    for (auto [v, r] : kRuleValues)
        if (r == rule) return v;
    return 0;
}

}  // namespace

int32_t Engine::SetRule(int32_t rule) {
    const std::optional<Rule> r = RuleOfValue(rule);
    if (!r) return -1;
    ChangeLock lock(*this);
    rule_ = *r;
    board_->SetRule(rule_);
    return rule;
}

int32_t Engine::IsWin() {
    std::lock_guard<std::mutex> hold(publishedMu_);
    return published_.lastMoveWon ? 1 : 0;
}

int64_t Engine::SetMaxMemory(int64_t bytes) {
    ChangeLock lock(*this);
    searcher_->SetTableMemory(bytes);
    return static_cast<int64_t>(searcher_->TableBytes());
}

int64_t Engine::TableBytes() {
    ChangeLock lock(*this);
    return static_cast<int64_t>(searcher_->TableBytes());
}

int32_t Engine::GetForbidenCount() {
    std::lock_guard<std::mutex> hold(publishedMu_);
    return static_cast<int32_t>(published_.forbidden.size());
}

int32_t Engine::GetForbidenPos(int32_t i) {
    std::lock_guard<std::mutex> hold(publishedMu_);
    if (i < 0 || i >= static_cast<int32_t>(published_.forbidden.size())) return -1;
    return published_.forbidden[static_cast<size_t>(i)];
}

int32_t Engine::GetForbidenKind(int32_t i) {
    std::lock_guard<std::mutex> hold(publishedMu_);
    if (i < 0 || i >= static_cast<int32_t>(published_.forbiddenKind.size())) return -1;
    return published_.forbiddenKind[static_cast<size_t>(i)];
}

int32_t Engine::IsLevel(int32_t flag) {
    puzzle_ = flag != 0;
    return flag != 0 ? 1 : 0;
}

int32_t Engine::SetPlayerChess(int32_t colour) {
    if (colour != BLACK && colour != WHITE) return 0;
    player_ = colour;
    return colour;
}

int32_t Engine::GetRoadStep() {
    std::lock_guard<std::mutex> hold(publishedMu_);
    return published_.roadStep;
}

int32_t Engine::Best(int level) {
    SearchLimits lim = LevelLimits(level);
    // Levels 1-7 must answer a position the same whatever was searched before
    // (earlier moves, tips at full strength), so they start from empty tables.
    if (level < 8) searcher_->Clear();
    if (level >= 8 && steps_ >= 0) ApplySearchSteps(lim, static_cast<unsigned>(steps_.load()));
    // Full strength takes the time it is given; weaker levels keep their own
    // limits and only get shorter ones.
    const int timeMs = timeMs_;
    if (timeMs > 0)
        lim.timeMs = (level >= 8 || lim.timeMs == 0) ? timeMs : std::min<int64_t>(lim.timeMs, timeMs);
    SearchResult r = searcher_->Run(*board_, lim, &interrupt_);
    std::lock_guard<std::mutex> hold(publishedMu_);
    published_.searched = r.nodes;
    published_.roadStep = r.winPlies;
    published_.log = r.Summary();
    published_.rootCand = r.rootMoves;
    return r.best == kNoPos ? -1 : r.best;
}

int32_t Engine::GetBest(int32_t flag) {
    SearchLock lock(*this);
    return Best(flag == 0 ? 8 : level_.load());
}

int32_t Engine::GetLevelBest(int32_t level) {
    SearchLock lock(*this);
    return Best(level == 0 ? level_.load() : std::clamp(level, 1, 8));
}

SearchResult Engine::SearchWith(const SearchLimits& lim) {
    SearchLock lock(*this);
    SearchResult r = searcher_->Run(*board_, lim, &interrupt_);
    std::lock_guard<std::mutex> hold(publishedMu_);
    published_.searched = r.nodes;
    published_.log = r.Summary();
    return r;
}

int32_t Engine::GetLog(int32_t i) {
    std::lock_guard<std::mutex> hold(publishedMu_);
    if (i < 0 || i >= static_cast<int32_t>(published_.log.size())) return 0;
    return static_cast<unsigned char>(published_.log[static_cast<size_t>(i)]);
}

int32_t Engine::Solve(bool vct) {
    std::vector<Pos> line;
    if (!board_->HasFive()) {
        ThreatLimits tl;
        tl.stop = &interrupt_;
        tl.maxNodes = vct ? 400000 : 1000000;
        tl.maxDepth = vct ? 14 : 60;
        line = vct ? searcher_->Threats().SolveVct(*board_, tl) : searcher_->Threats().SolveVcf(*board_, tl);
    }
    const auto n = static_cast<int32_t>(line.size());
    std::lock_guard<std::mutex> hold(publishedMu_);
    published_.roadStep = n;
    (vct ? published_.vctLine : published_.vcfLine) = std::move(line);
    return n;
}

int32_t Engine::ThreatNode(bool vct, int32_t i) {
    if (i == -1) {
        SearchLock lock(*this);
        return Solve(vct);
    }
    std::lock_guard<std::mutex> hold(publishedMu_);
    const std::vector<Pos>& line = vct ? published_.vctLine : published_.vcfLine;
    if (i < 0 || i >= static_cast<int32_t>(line.size())) return -1;
    return line[static_cast<size_t>(i)];
}

int32_t Engine::GetVcfNode(int32_t i) {
    return ThreatNode(false, i);
}

int32_t Engine::GetVctNode(int32_t i) {
    return ThreatNode(true, i);
}

int32_t Engine::GetRootCand(int32_t i) {
    std::lock_guard<std::mutex> hold(publishedMu_);
    if (i == -1) return static_cast<int32_t>(published_.rootCand.size());
    if (i < 0 || i >= static_cast<int32_t>(published_.rootCand.size())) return -1;
    return published_.rootCand[static_cast<size_t>(i)];
}

int32_t Engine::GetSearched() {
    std::lock_guard<std::mutex> hold(publishedMu_);
    return static_cast<int32_t>(std::min<int64_t>(published_.searched, INT32_MAX));
}

int32_t Engine::SideToMove() {
    std::lock_guard<std::mutex> hold(publishedMu_);
    return published_.sideToMove;
}

int32_t Engine::LastMove() {
    std::lock_guard<std::mutex> hold(publishedMu_);
    return published_.lastMove;
}

int32_t Engine::BoardSize() {
    std::lock_guard<std::mutex> hold(publishedMu_);
    return published_.size;
}

Engine::SearchCounts Engine::Searches() const {
    return {started_.load(), ended_.load(), interrupted_.load()};
}

int32_t Engine::AnalyzeReset(int32_t rule) {
    int size = 15;
    Rule inForce = Rule::FREESTYLE;
    {
        std::lock_guard<std::mutex> hold(publishedMu_);
        size = published_.size;
        inForce = published_.rule;
    }
    const std::optional<Rule> asked = RuleOfValue(rule);
    analyzer_.Reset(size, asked ? *asked : inForce);  // -1 and unknown values: the game's
    return rule == -1 || asked ? ValueOfRule(asked ? *asked : inForce) : -1;
}

int32_t Engine::AnalyzeTurn(int32_t x, int32_t y) {
    return analyzer_.Turn(x, y) ? 1 : 0;
}

int32_t Engine::AnalyzeStart(int32_t nbest, int32_t ms) {
    return analyzer_.Start(nbest, ms) ? 1 : 0;
}

int32_t Engine::AnalyzeStop() {
    return analyzer_.Stop() ? 1 : 0;
}

int32_t Engine::AnalyzeInfo(int32_t field, int32_t i) {
    // Each thread reads its own copy, taken by field 0, so the fields it reads belong together.
    thread_local AnalysisReport taken;
    auto clamp32 = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    };
    const auto line = [&](int32_t k) -> const AnalysisLine* {
        return k >= 0 && k < static_cast<int32_t>(taken.lines.size()) ? &taken.lines[static_cast<size_t>(k)]
                                                                      : nullptr;
    };
    const AnalysisLine* best = line(0);
    switch (field) {
        case ANALYSIS_TAKE:
            taken = analyzer_.Latest();
            return clamp32(taken.serial);
        case ANALYSIS_THINKING:
            return taken.thinking ? 1 : 0;
        case ANALYSIS_BEST:
            return best ? best->move : -1;
        case ANALYSIS_SCORE:
            return best ? best->score : 0;
        case ANALYSIS_PROVEN:
            return best ? best->proven : 0;
        case ANALYSIS_DEPTH:
            return taken.depth;
        case ANALYSIS_NODES:
            return clamp32(taken.nodes);
        case ANALYSIS_NPS:
            return clamp32(taken.timeMs > 0 ? taken.nodes * 1000 / taken.timeMs : 0);
        case ANALYSIS_TIME_MS:
            return clamp32(taken.timeMs);
        case ANALYSIS_PV_LENGTH:
            return best ? static_cast<int32_t>(best->pv.size()) : 0;
        case ANALYSIS_PV_MOVE:
            return best && i >= 0 && i < static_cast<int32_t>(best->pv.size())
                       ? best->pv[static_cast<size_t>(i)]
                       : -1;
        case ANALYSIS_LINES:
            return static_cast<int32_t>(taken.lines.size());
        case ANALYSIS_LINE_MOVE:
            return line(i) ? line(i)->move : -1;
        case ANALYSIS_LINE_SCORE:
            return line(i) ? line(i)->score : 0;
        case ANALYSIS_LINE_PROVEN:
            return line(i) ? line(i)->proven : 0;
        case ANALYSIS_KNODES:
            return clamp32(taken.nodes / 1000);
        case ANALYSIS_FORBIDDEN_COUNT:
            return static_cast<int32_t>(taken.forbidden.size());
        case ANALYSIS_FORBIDDEN_POS:
            return i >= 0 && i < static_cast<int32_t>(taken.forbidden.size())
                       ? taken.forbidden[static_cast<size_t>(i)]
                       : -1;
        default:
            return -1;
    }
}

}  // namespace gomoku
