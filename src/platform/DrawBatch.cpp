#include "platform/DrawBatch.h"
#include <algorithm>

namespace platform {
namespace {

// How far back a draw looks for its batch; keeps a long list linear rather than quadratic.
constexpr size_t kLookBack = 32;

struct Batch {
    const void* texture;
    int clip;
    std::vector<int> members;
};

bool Hits(const Batch& batch, std::span<const BatchEntry> entries, const engine::PixelRect& box) {
    return std::any_of(batch.members.begin(), batch.members.end(),
                       [&](int m) { return BoxesOverlap(entries[size_t(m)].box, box); });
}

// The batch a draw can join, or -1: the latest earlier batch of its kind with no overlapping
// draw in between.
int JoinableBatch(const std::vector<Batch>& batches, std::span<const BatchEntry> entries,
                  const BatchEntry& e) {
    const size_t stop = batches.size() > kLookBack ? batches.size() - kLookBack : 0;
    for (size_t b = batches.size(); b-- > stop;) {
        if (batches[b].texture == e.texture && batches[b].clip == e.clip) {
            return int(b);
        }
        if (Hits(batches[b], entries, e.box)) {
            return -1;
        }
    }
    return -1;
}

} // namespace

bool BoxesOverlap(const engine::PixelRect& a, const engine::PixelRect& b) {
    return std::min(a.x + a.w, b.x + b.w) > std::max(a.x, b.x) &&
           std::min(a.y + a.h, b.y + b.h) > std::max(a.y, b.y);
}

std::vector<int> BatchOrder(std::span<const BatchEntry> entries) {
    std::vector<Batch> batches;
    for (size_t i = 0; i < entries.size(); ++i) {
        const int join = JoinableBatch(batches, entries, entries[i]);
        if (join >= 0) {
            batches[size_t(join)].members.push_back(int(i));
        } else {
            batches.push_back({entries[i].texture, entries[i].clip, {int(i)}});
        }
    }
    std::vector<int> order;
    order.reserve(entries.size());
    for (const Batch& b : batches) {
        order.insert(order.end(), b.members.begin(), b.members.end());
    }
    return order;
}

} // namespace platform
