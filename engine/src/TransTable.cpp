/*
 * Keeps search results in a power-of-two array of buckets: the low bits of a hash pick the bucket,
 * its upper 32 bits the entry. Probe stamps a hit with the current generation, and Store evicts by
 * age and then depth, so entries still in use outlast stale ones. Probe returns a pointer into the
 * table itself, so a later Store may overwrite what it shows and a Resize may free it.
 */
#include "engine/src/TransTable.h"

#include <algorithm>
#include <cassert>
#include <new>
#include <span>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace gomoku {

namespace {
constexpr size_t kLargePage = size_t{2} << 20;
}  // namespace

void TransTable::Resize(size_t bytes) {
    bytes = std::clamp(bytes, kMinBytes, kMaxBytes);
    // Doubles from the smallest table: 100000 bytes give 1024 buckets, as 2048 would need 131072.
    size_t count = kMinBytes / sizeof(Bucket);
    while (count * 2 * sizeof(Bucket) <= bytes) count *= 2;
    if (count != count_) {
        // Aligned to large pages where the system has them: a probe then rarely misses the
        // address cache as well as the data cache.
        const size_t total = count * sizeof(Bucket);
        const size_t align = total >= kLargePage ? kLargePage : sizeof(Bucket);
        buckets_.reset(static_cast<Bucket*>(::operator new (total, std::align_val_t{align})));
        // Set only after reset, which frees the old block with the old alignment.
        buckets_.get_deleter().align = align;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        if (align == kLargePage) madvise(buckets_.get(), total, MADV_HUGEPAGE);
#endif
        count_ = count;
        mask_ = count - 1;
    }
    // Also gives a newly allocated block its first values, so it must run before any probe.
    Clear();
}

void TransTable::Clear() {
    for (Bucket& b : std::span(buckets_.get(), count_)) {
        std::fill(std::begin(b.key), std::end(b.key), 0u);
        std::fill(std::begin(b.entry), std::end(b.entry), TTEntry{});
    }
    generation_ = 0;
}

const TTEntry* TransTable::Probe(uint64_t hash) {
    Bucket& b = BucketOf(hash);
    const uint32_t key = KeyOf(hash);
    for (int i = 0; i < kBucketEntries; ++i) {
        TTEntry& e = b.entry[i];
        // An empty slot has key 0, which a real hash can share, so the key alone proves nothing.
        if (b.key[i] == key && e.genBound != 0) {
            e.genBound = static_cast<uint8_t>(generation_ << 2 | e.bound());
            return &e;
        }
    }
    return nullptr;
}

void TransTable::Store(uint64_t hash, int depth, int score, Bound bound, Pos move) {
    assert(bound != BOUND_NONE && "a stored result has a bound");
    Bucket& b = BucketOf(hash);
    const uint32_t key = KeyOf(hash);
    int slot = -1;
    for (int i = 0; i < kBucketEntries; ++i)
        if (b.key[i] == key && b.entry[i].genBound != 0) {
            slot = i;
            break;
        }
    if (slot >= 0) {
        TTEntry& e = b.entry[slot];
        if (Age(e) == 0 && e.depth > depth && bound != BOUND_EXACT) return;
        if (move == kNoPos) move = e.move;
    } else {
        // Empty first, then the oldest search's, then the shallowest.
        auto value = [&](const TTEntry& e) { return e.genBound == 0 ? -100000 : e.depth - 256 * Age(e); };
        // Depth 10 from the previous search is worth -246, less than depth 1 from this one. Age
        // stops at 63, so no used slot sinks to the -100000 of an empty one.
        slot = 0;
        for (int i = 1; i < kBucketEntries; ++i)
            if (value(b.entry[i]) < value(b.entry[slot])) slot = i;
    }
    b.key[slot] = key;
    TTEntry& e = b.entry[slot];
    e.score = static_cast<int16_t>(score);
    e.move = move;
    e.depth = static_cast<int8_t>(depth);
    e.genBound = static_cast<uint8_t>(generation_ << 2 | bound);
}

}  // namespace gomoku
