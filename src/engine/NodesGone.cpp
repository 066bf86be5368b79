#include "engine/NodesGone.h"
#include "engine/Node.h"
#include "engine/Signal.h"

namespace engine {

Routine UntilGone(std::vector<Handle<Node>> nodes) {
    for (const Handle<Node>& node : nodes) {
        if (const Node* live = node.get()) {
            // Nodes asked to go together leave in one pass: the rest are gone by then.
            co_await live->gone().Raised();
        }
    }
}

} // namespace engine
