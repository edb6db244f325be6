// The transposition table: what its buckets keep and replace, its size, and that a cleared table
// lets a search repeat exactly.
#include <gtest/gtest.h>

#include <memory>

#include "engine/src/Engine.h"
#include "engine/src/Search.h"
#include "engine/src/TransTable.h"
#include "tests/engine/TestBoard.h"

namespace gomoku {
namespace {

// Hashes of positions that share bucket 0 (the low bits index the bucket, the high bits are kept).
uint64_t InBucket(uint32_t key) {
    return uint64_t{key} << 32;
}

// Stores key with depth, its score and move derived from the key so a probe can tell it apart.
void Put(TransTable& t, uint32_t key, int depth, Bound bound = BOUND_LOWER) {
    t.Store(InBucket(key), depth, static_cast<int>(key % 1000), bound, static_cast<Pos>(key % 500));
}

// Whether key is in the table with what Put gave it.
bool Holds(TransTable& t, uint32_t key, int depth) {
    const TTEntry* e = t.Probe(InBucket(key));
    return e && e->depth == depth && e->score == static_cast<int>(key % 1000) && e->move == key % 500;
}

struct Table {
    // What it is for: a small table per test (the default one is megabytes).
    std::unique_ptr<TransTable> t = std::make_unique<TransTable>();
    Table() { t->Resize(TransTable::kMinBytes); }
};

TEST(TransTable, DeepEntriesOfTheSearchOutliveShallowOnes) {
    Table tab;
    TransTable& t = *tab.t;
    t.NewSearch();
    constexpr int kDeep = TransTable::kBucketEntries - 1;
    for (uint32_t k = 1; k <= kDeep; ++k) Put(t, k, 10 + static_cast<int>(k));
    // Many shallow positions of the same bucket take turns in the one slot left.
    for (uint32_t k = 100; k < 200; ++k) Put(t, k, 1);
    for (uint32_t k = 1; k <= kDeep; ++k) EXPECT_TRUE(Holds(t, k, 10 + static_cast<int>(k))) << k;
    EXPECT_TRUE(Holds(t, 199, 1)) << "the latest shallow entry";
    EXPECT_FALSE(t.Probe(InBucket(150))) << "an earlier shallow entry was replaced";
    // A full bucket of the current search gives up its shallowest entry.
    Put(t, 300, 12);
    EXPECT_TRUE(Holds(t, 300, 12));
    EXPECT_FALSE(t.Probe(InBucket(199)));
    EXPECT_TRUE(Holds(t, 1, 11)) << "the shallowest of the deep ones is next, not yet gone";
}

TEST(TransTable, AnOlderSearchsEntriesGoFirst) {
    Table tab;
    TransTable& t = *tab.t;
    t.NewSearch();
    for (uint32_t k = 1; k <= TransTable::kBucketEntries; ++k) Put(t, k, 20);
    t.NewSearch();
    // A probe in the new search marks an old entry as current: it stays.
    ASSERT_TRUE(Holds(t, 1, 20));
    for (uint32_t k = 100; k < 100 + TransTable::kBucketEntries - 1; ++k) Put(t, k, 1);
    EXPECT_TRUE(Holds(t, 1, 20)) << "probed in this search";
    for (uint32_t k = 2; k <= TransTable::kBucketEntries; ++k) EXPECT_FALSE(t.Probe(InBucket(k))) << k;
    for (uint32_t k = 100; k < 100 + TransTable::kBucketEntries - 1; ++k) EXPECT_TRUE(Holds(t, k, 1)) << k;
}

TEST(TransTable, SamePositionKeepsItsDeeperResultUnlessExact) {
    Table tab;
    TransTable& t = *tab.t;
    t.NewSearch();
    Put(t, 7, 9);
    t.Store(InBucket(7), 3, 55, BOUND_UPPER, kNoPos);
    EXPECT_TRUE(Holds(t, 7, 9)) << "a shallower bound does not overwrite";
    t.Store(InBucket(7), 3, 55, BOUND_EXACT, kNoPos);
    const TTEntry* e = t.Probe(InBucket(7));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->depth, 3);
    EXPECT_EQ(e->score, 55);
    EXPECT_EQ(e->bound(), BOUND_EXACT);
    EXPECT_EQ(e->move, 7) << "a result without a move keeps the known one";
    // In a later search the old result is no longer preferred.
    t.NewSearch();
    t.Store(InBucket(7), 1, -4, BOUND_UPPER, 42);
    e = t.Probe(InBucket(7));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->depth, 1);
    EXPECT_EQ(e->move, 42);
}

TEST(TransTable, SizeFollowsTheMemoryGiven) {
    Table tab;
    TransTable& t = *tab.t;
    for (size_t bytes : {size_t{100000}, size_t{3} << 20, size_t{32} << 20, (size_t{32} << 20) + 1}) {
        t.Resize(bytes);
        EXPECT_LE(t.Bytes(), bytes);
        EXPECT_GT(t.Bytes() * 2, bytes) << "as large a table as fits";
    }
    t.Resize(1);
    EXPECT_EQ(t.Bytes(), TransTable::kMinBytes);
    // A resized table is empty.
    t.Resize(TransTable::kMinBytes);
    Put(t, 3, 4);
    t.Resize(TransTable::kMinBytes * 4);
    EXPECT_FALSE(t.Probe(InBucket(3)));
    auto s = std::make_unique<Searcher>();
    EXPECT_EQ(s->TableBytes(), TransTable::kDefaultBytes);
    s->SetTableMemory(int64_t{5} << 20);
    EXPECT_EQ(s->TableBytes(), size_t{4} << 20);
    s->SetTableMemory(0);
    EXPECT_EQ(s->TableBytes(), TransTable::kDefaultBytes);
}

// A cleared table answers exactly as a new one; one that still holds the search does not.
TEST(TransTable, SearchRepeatsAfterClear) {
    auto board = std::make_unique<Board>();
    auto s = std::make_unique<Searcher>();
    SearchLimits lim = LevelLimits(8);
    lim.timeMs = 0;
    lim.maxDepth = 7;
    lim.maxNodes = 2'000'000;
    auto run = [&](const char* moves, Rule rule) {
        test::PlayMoves(*board, rule, moves);
        return s->Run(*board, lim, nullptr);
    };
    const SearchResult first = run("h8i9j10h10i8", Rule::FREESTYLE);
    const SearchResult again = run("h8i9j10h10i8", Rule::FREESTYLE);
    EXPECT_LT(again.nodes, first.nodes) << "the table kept the first search";
    run("h8i9h10j8i7g9", Rule::RENJU);
    s->Clear();
    const SearchResult cleared = run("h8i9j10h10i8", Rule::FREESTYLE);
    EXPECT_EQ(cleared.best, first.best);
    EXPECT_EQ(cleared.score, first.score);
    EXPECT_EQ(cleared.nodes, first.nodes);
    EXPECT_EQ(cleared.depth, first.depth);
    EXPECT_EQ(cleared.pv, first.pv);
}

}  // namespace
}  // namespace gomoku
