#pragma once
// What a hand shows: the values of the tiles of kind T in a container, in order, leaving out
// those going at the end of the frame.
#include "engine/Node.h"
#include "round/Types.h"
#include <vector>

template <class T> std::vector<TilePair> TileValuesIn(const engine::Node& container) {
    std::vector<TilePair> values;
    for (int i = 0; i < container.childCount(); ++i) {
        const engine::Node& child = container.child(i);
        if (const T* tile = child.GetComponent<T>(); tile && !child.IsDestroyRequested()) {
            values.push_back(tile->values_);
        }
    }
    return values;
}
