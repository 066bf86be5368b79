#pragma once
// A routine's wait for nodes to leave the tree, in place of testing for them every frame:
//   co_await UntilGone(going);   // going: the handles of the nodes asked to go
// It goes on at the first end of a frame after the last of them was removed (Destroy is
// deferred, see Node::Destroy), or at once when every one is gone already. A node that the
// world frees without removing it counts as gone too. Pass a named vector (Routine.h).
#include "engine/Handle.h"
#include "engine/Routine.h"
#include <vector>

namespace engine {

class Node;

Routine UntilGone(std::vector<Handle<Node>> nodes);

} // namespace engine
