#include "platform/DrawBatch.h"
#include <algorithm>

namespace platform {
namespace {

// How far back a draw looks for its batch; keeps a long list linear rather than quadratic.
constexpr size_t kLookBack = 32;

// A batch's members are chained through `next`, so a frame's batching allocates nothing per
// batch.
struct Batch {
    const void* texture;
    int clip;
    int first, last;
};

struct Batching {
    std::span<const BatchEntry> entries;
    std::vector<Batch> batches;
    std::vector<int> next; // the following member of the same batch, or -1

    bool Hits(const Batch& batch, const engine::PixelRect& box) const {
        for (int m = batch.first; m >= 0; m = next[size_t(m)]) {
            if (BoxesOverlap(entries[size_t(m)].box, box)) {
                return true;
            }
        }
        return false;
    }

    // The batch a draw can join, or -1: the latest earlier batch of its kind with no
    // overlapping draw in between.
    int Joinable(const BatchEntry& e) const {
        const size_t stop = batches.size() > kLookBack ? batches.size() - kLookBack : 0;
        for (size_t b = batches.size(); b-- > stop;) {
            if (batches[b].texture == e.texture && batches[b].clip == e.clip) {
                return int(b);
            }
            if (Hits(batches[b], e.box)) {
                return -1;
            }
        }
        return -1;
    }
};

} // namespace

bool BoxesOverlap(const engine::PixelRect& a, const engine::PixelRect& b) {
    return std::min(a.x + a.w, b.x + b.w) > std::max(a.x, b.x) &&
           std::min(a.y + a.h, b.y + b.h) > std::max(a.y, b.y);
}

std::vector<int> BatchOrder(std::span<const BatchEntry> entries) {
    Batching work{entries, {}, std::vector<int>(entries.size(), -1)};
    for (size_t i = 0; i < entries.size(); ++i) {
        const int join = work.Joinable(entries[i]);
        if (join >= 0) {
            Batch& b = work.batches[size_t(join)];
            work.next[size_t(b.last)] = int(i);
            b.last = int(i);
        } else {
            work.batches.push_back({entries[i].texture, entries[i].clip, int(i), int(i)});
        }
    }
    std::vector<int> order;
    order.reserve(entries.size());
    for (const Batch& b : work.batches) {
        for (int m = b.first; m >= 0; m = work.next[size_t(m)]) {
            order.push_back(m);
        }
    }
    return order;
}

} // namespace platform
