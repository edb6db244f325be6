// The main search's transposition table: buckets of entries that share one cache line, each
// entry marked with the search (generation) that wrote it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "engine/src/Types.h"

namespace gomoku {

enum Bound : uint8_t { BOUND_NONE, BOUND_UPPER, BOUND_LOWER, BOUND_EXACT };

// What the table knows of one position.
struct TTEntry {
    int16_t score = 0;  // as stored: win scores count from the stored node, not the root
    Pos move = kNoPos;
    int8_t depth = -1;
    uint8_t genBound = 0;  // generation << 2 | bound; 0 is an empty slot
    Bound bound() const { return static_cast<Bound>(genBound & 3); }
    int generation() const { return genBound >> 2; }
};

class TransTable {
public:
    static constexpr int kBucketEntries = 6;
    static constexpr size_t kBucketBytes = 64;
    // A table of kDefaultBytes fits a phone; kMinBytes still holds a few searches.
    static constexpr size_t kMinBytes = size_t{1} << 16;
    static constexpr size_t kMaxBytes = size_t{1} << 28;
    static constexpr size_t kDefaultBytes = size_t{1} << 22;

    TransTable() { Resize(kDefaultBytes); }

    // As many buckets (a power of two) as fit in `bytes`, between kMinBytes and kMaxBytes; empty.
    void Resize(size_t bytes);
    size_t Bytes() const { return count_ * sizeof(Bucket); }
    // Empties every slot and starts the generations again, so what follows repeats exactly.
    void Clear();
    // A new search: what older searches stored is replaced first.
    void NewSearch() { generation_ = (generation_ + 1) & kGenerationMask; }

    // Starts loading the position's bucket, for a probe a little later.
    void Prefetch(uint64_t hash) const { __builtin_prefetch(&buckets_[hash & mask_]); }
    // The entry of a position, or null; a hit is marked as of the current search.
    const TTEntry* Probe(uint64_t hash);
    // Stores into the position's own slot when it has one (keeping a deeper result of this
    // search unless the new one is exact, and the old move when the new one has none);
    // otherwise into an empty slot, else the one of the oldest search, shallowest first.
    void Store(uint64_t hash, int depth, int score, Bound bound, Pos move);

private:
    static constexpr int kGenerationMask = 63;
    struct alignas(kBucketBytes) Bucket {
        // What it is for: the entries of one set of positions, probed together.
        uint32_t key[kBucketEntries];
        TTEntry entry[kBucketEntries];
    };
    static_assert(sizeof(Bucket) == kBucketBytes, "a bucket is one cache line");

    Bucket& BucketOf(uint64_t hash) { return buckets_[hash & mask_]; }
    static uint32_t KeyOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }
    int Age(const TTEntry& e) const { return (generation_ - e.generation()) & kGenerationMask; }

    struct Free {
        // What it is for: gives back the table's aligned block.
        size_t align;
        void operator()(Bucket* b) const { ::operator delete (b, std::align_val_t{align}); }
    };
    std::unique_ptr<Bucket[], Free> buckets_;
    size_t count_ = 0;
    size_t mask_ = 0;
    int generation_ = 0;
};

}  // namespace gomoku
