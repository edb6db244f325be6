#include "game/OpeningAdvisor.h"

#include <algorithm>
#include <cstdlib>

#include "game/NamedOpening.h"

namespace {

constexpr std::int32_t kCentre = kBoardSize / 2;
constexpr std::size_t kFinalists = 6;  // candidates that get the deep search
constexpr std::size_t kScreened = 24;  // candidates that get the quick one
constexpr int kSwap2StayMargin = 60;   // Swap2: a clear edge for one colour decides at once
// Balanced stones aim this far on White's side by our search: a stronger engine rates the
// openings our search calls even better for Black than that (tools/match/RESULTS.md). Swap2's
// fourth and fifth stones lean to Black instead: the same engine finds them better for White.
constexpr int kWhiteLean = 80;
constexpr int kSwap2FiveLean = -100;
// Finalists this close to the best are as even as it: one of them is drawn at random.
constexpr int kEvenEnough = 30;
// Offers shortlisted by the quick search beyond the number asked, for the deep search to sort.
constexpr std::size_t kSpareOffers = 3;

// A candidate opening: the stones after it, and its scores for the side to move.
struct Candidate {
    std::vector<BoardPoint> stones;
    int quick = 0;
    int deep = 0;
};

ChessType ToMove(const std::vector<BoardPoint>& stones) {
    return stones.size() % 2 == 0 ? ChessType::Black : ChessType::White;
}

// The value of a position for one colour.
int ValueFor(PositionJudge& judge, const std::vector<BoardPoint>& stones, ChessType colour, bool deep) {
    const int s = judge.Score(stones, deep);
    return ToMove(stones) == colour ? s : -s;
}

// An offer's value for White (to move after it): a forced win White's solvers find counts as more
// than any score, whatever the searches make of it.
constexpr int kForcedWin = 1000000;
int OfferValue(PositionJudge& judge, const std::vector<BoardPoint>& after) {
    return judge.ForcedWin(after) ? kForcedWin : ValueFor(judge, after, ChessType::White, true);
}

bool Occupied(const std::vector<BoardPoint>& stones, BoardPoint p) {
    return std::find(stones.begin(), stones.end(), p) != stones.end();
}

// The score a balanced position has for the side to move, White `lean` ahead.
int Distance(const Candidate& c, int score, int lean) {
    return std::abs(score - (ToMove(c.stones) == ChessType::White ? lean : -lean));
}

// A candidate close to even (White `lean` ahead): a random sample is screened quickly, the closest
// few are searched deeply, and one of those the deep search puts about as close as the closest
// wins (the sample and the draw make games differ).
std::vector<BoardPoint> MostEven(std::vector<Candidate> cands, int lean, PositionJudge& judge,
                                 std::mt19937& rng) {
    if (cands.empty()) return {};
    std::shuffle(cands.begin(), cands.end(), rng);
    if (cands.size() > kScreened) cands.resize(kScreened);
    for (Candidate& c : cands) c.quick = judge.Score(c.stones, false);
    std::stable_sort(cands.begin(), cands.end(), [lean](const Candidate& a, const Candidate& b) {
        return Distance(a, a.quick, lean) < Distance(b, b.quick, lean);
    });
    if (cands.size() > kFinalists) cands.resize(kFinalists);
    int best = -1;
    for (Candidate& c : cands) {
        c.deep = judge.Score(c.stones, true);
        if (best < 0 || Distance(c, c.deep, lean) < best) best = Distance(c, c.deep, lean);
    }
    std::vector<const Candidate*> even;
    for (const Candidate& c : cands)
        if (Distance(c, c.deep, lean) <= best + kEvenEnough) even.push_back(&c);
    return even[std::uniform_int_distribution<std::size_t>(0, even.size() - 1)(rng)]->stones;
}

BoardPoint RandomNear(BoardPoint p, int reach, std::mt19937& rng) {
    std::uniform_int_distribution<int> d(-reach, reach);
    return {std::clamp(p.x + d(rng), 0, kBoardSize - 1), std::clamp(p.y + d(rng), 0, kBoardSize - 1)};
}

// Swap2's first three stones in the central 9 x 9: Black near the centre, White within two lines,
// Black within three.
std::vector<Candidate> Swap2Starts(std::mt19937& rng) {
    std::vector<Candidate> out;
    for (int tries = 0; out.size() < kScreened && tries < 400; ++tries) {
        const BoardPoint b1 = RandomNear({kCentre, kCentre}, 1, rng);
        // Black's second stone up to three lines off: close-knit black stones are rarely even.
        const BoardPoint w2 = RandomNear(b1, 2, rng);
        const BoardPoint b3 = RandomNear(tries % 2 ? b1 : w2, 3, rng);
        if (w2 == b1 || b3 == b1 || b3 == w2 || !InCentralArea(b3, 4)) continue;
        out.push_back({{b1, w2, b3}});
    }
    return out;
}

// Candidates that add `count` stones (1 or 2) to the position, each near the stones.
std::vector<Candidate> Extensions(const std::vector<BoardPoint>& stones, int area, int count,
                                  std::mt19937& rng) {
    std::vector<Candidate> out;
    const std::vector<BoardPoint> first = NearbyPoints(stones, area);
    for (const BoardPoint& p : first) {
        std::vector<BoardPoint> next = stones;
        next.push_back(p);
        if (count == 1) {
            out.push_back({next});
            continue;
        }
        const std::vector<BoardPoint> second = NearbyPoints(next, area);
        if (second.empty()) continue;
        std::vector<BoardPoint> two = next;
        two.push_back(second[std::uniform_int_distribution<std::size_t>(0, second.size() - 1)(rng)]);
        out.push_back({two});
    }
    return out;
}

// Soosorv's start: one of the named openings (centre, then White direct or diagonal, then Black
// in the 5 x 5), seen in a random one of the board's symmetries.
std::vector<Candidate> NamedStarts(std::mt19937& rng) {
    std::vector<Candidate> out;
    const int s = std::uniform_int_distribution<int>(0, kBoardSymmetries - 1)(rng);
    for (const BoardPoint w2 : {BoardPoint{kCentre, kCentre - 1}, BoardPoint{kCentre + 1, kCentre - 1}})
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const BoardPoint b3{kCentre + dx, kCentre + dy};
                if (b3 == BoardPoint{kCentre, kCentre} || b3 == w2) continue;
                out.push_back(
                    {{ApplySymmetry(s, {kCentre, kCentre}), ApplySymmetry(s, w2), ApplySymmetry(s, b3)}});
            }
    return out;
}

// Fifth-move offers that leave White least, no two symmetrical to each other or to `given`: the
// quick search shortlists a few more than asked, the deep one orders the shortlist (an offer that
// gives White a forced win goes last). Each comes with its deep value for White.
std::vector<std::pair<int, BoardPoint>> BestOffers(const std::vector<BoardPoint>& stones,
                                                   const std::vector<BoardPoint>& given, int count,
                                                   PositionJudge& judge) {
    auto after = [&](BoardPoint p) {
        std::vector<BoardPoint> next = stones;
        next.push_back(p);
        return next;
    };
    auto byValue = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::vector<std::pair<int, BoardPoint>> scored;
    for (const BoardPoint& p : NearbyPoints(stones, -1))
        scored.emplace_back(ValueFor(judge, after(p), ChessType::White, false), p);
    std::stable_sort(scored.begin(), scored.end(), byValue);
    std::vector<BoardPoint> chosen = given;
    std::vector<std::pair<int, BoardPoint>> shortlist;
    for (const auto& [value, p] : scored) {
        if (shortlist.size() >= static_cast<std::size_t>(std::max(count, 0)) + kSpareOffers) break;
        bool clash = false;
        for (const BoardPoint& o : chosen) clash = clash || SymmetricInPosition(stones, p, o);
        if (clash) continue;
        chosen.push_back(p);
        shortlist.emplace_back(OfferValue(judge, after(p)), p);
    }
    std::stable_sort(shortlist.begin(), shortlist.end(), byValue);
    if (shortlist.size() > static_cast<std::size_t>(std::max(count, 0))) shortlist.resize(std::max(count, 0));
    return shortlist;
}

}  // namespace

std::vector<BoardPoint> NearbyPoints(const std::vector<BoardPoint>& stones, int area) {
    std::vector<BoardPoint> out;
    for (std::int32_t y = 0; y < kBoardSize; ++y)
        for (std::int32_t x = 0; x < kBoardSize; ++x) {
            const BoardPoint p{x, y};
            if (!InCentralArea(p, area) || Occupied(stones, p)) continue;
            bool near = stones.empty() && p == BoardPoint{kCentre, kCentre};
            for (const BoardPoint& s : stones)
                near = near || (std::abs(s.x - x) <= 2 && std::abs(s.y - y) <= 2);
            if (near) out.push_back(p);
        }
    return out;
}

OpeningDecision DecideOpeningStep(const OpeningFlow& flow, PositionJudge& judge, std::mt19937& rng) {
    OpeningDecision d;
    if (flow.Done()) return d;
    const OpeningStep step = flow.Current();
    const std::vector<BoardPoint>& stones = flow.Stones();
    auto added = [&](const std::vector<BoardPoint>& after) {
        return std::vector<BoardPoint>(after.begin() + static_cast<std::ptrdiff_t>(stones.size()),
                                       after.end());
    };
    switch (step.kind) {
        case OpeningStepKind::Place: {
            // Every placing step is followed by a choice of the other side, so aim for even.
            std::vector<Candidate> cands;
            if (flow.Rule() == OpeningRule::Swap2 && stones.empty())
                cands = Swap2Starts(rng);
            else if (flow.Rule() == OpeningRule::Soosorv8 && stones.empty())
                cands = NamedStarts(rng);
            else
                cands = Extensions(stones, step.area, flow.Rule() == OpeningRule::Swap2 ? 2 : 1, rng);
            const bool swap2Five = flow.Rule() == OpeningRule::Swap2 && !stones.empty();
            d.points = added(MostEven(std::move(cands), swap2Five ? kSwap2FiveLean : kWhiteLean, judge, rng));
            break;
        }
        case OpeningStepKind::Swap2Choice: {
            const int white = ValueFor(judge, stones, ChessType::White, true);
            d.choice = white > kSwap2StayMargin    ? OpeningChoice::StayWhite
                       : white < -kSwap2StayMargin ? OpeningChoice::TakeBlack
                                                   : OpeningChoice::PlaceTwo;
            break;
        }
        case OpeningStepKind::SwapQuestion:
            d.choice =
                ValueFor(judge, stones, step.actor, true) < 0 ? OpeningChoice::Swap : OpeningChoice::Keep;
            break;
        case OpeningStepKind::DeclareOffers: {
            // Black will offer its best fifth moves and White pick the best of them for itself, so
            // each offer more helps White: declare the number that leaves White's pick about even
            // (the other side may swap next). A Black far ahead gets many, one behind a single.
            const auto offers = BestOffers(stones, {}, step.count, judge);
            int closest = -1;
            d.declare = 1;
            for (std::size_t n = 0; n < offers.size(); ++n) {
                const int off = std::abs(offers[n].first - kWhiteLean);  // White's pick of the first n + 1
                if (closest < 0 || off < closest) closest = off, d.declare = static_cast<int>(n) + 1;
            }
            break;
        }
        case OpeningStepKind::PlaceOffers:
            for (const auto& offer : BestOffers(stones, flow.Offers(), step.count, judge))
                d.points.push_back(offer.second);
            break;
        case OpeningStepKind::PickOffer: {
            // An offer after which White has a forced win is taken at once.
            int best = 0;
            for (const BoardPoint& o : flow.Offers()) {
                std::vector<BoardPoint> next = stones;
                next.push_back(o);
                if (judge.ForcedWin(next)) {
                    d.points = {o};
                    break;
                }
                const int v = ValueFor(judge, next, ChessType::White, true);
                if (d.points.empty() || v > best) d.points = {o}, best = v;
            }
            break;
        }
        case OpeningStepKind::FifthChoice: {
            // Offers are good for Black when even White's best pick of them leaves Black ahead.
            const auto offers = BestOffers(stones, {}, step.count, judge);
            int whiteBest = -1000000;
            for (const auto& offer : offers) whiteBest = std::max(whiteBest, offer.first);
            d.choice =
                !offers.empty() && whiteBest <= 0 ? OpeningChoice::PlaceOffers : OpeningChoice::PlayFifth;
            // The offers themselves come with the choice: the next step would search for them again.
            if (d.choice == OpeningChoice::PlaceOffers)
                for (const auto& offer : offers) d.points.push_back(offer.second);
            break;
        }
    }
    return d;
}
