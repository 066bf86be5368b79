// The read-only passes over the tree: drawing and hit-testing, and the pointer and key
// dispatch.
#include "engine/PauseGroup.h"
#include "engine/World.h"
#include <algorithm>
#include <cmath>

namespace engine {

// The smallest upright box round four corners. A rotated rectangle gets a box larger than itself:
// corners (0,1), (1,0), (0,-1), (-1,0) give x -1, y -1, width 2, height 2.
PixelRect BoundsOf(const Vec2 c[4]) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

// Corners in the draw order the backends expect: top-left, top-right, bottom-right, bottom-left.
void PixelCorners(const World& w, const Affine2& m, const LocalRect& r, Vec2 out[4]) {
    // Local y points up, so yMax is the top edge.
    out[0] = w.WorldToPixel(m.Apply({r.xMin, r.yMax()}));
    out[1] = w.WorldToPixel(m.Apply({r.xMax(), r.yMax()}));
    out[2] = w.WorldToPixel(m.Apply({r.xMax(), r.yMin}));
    out[3] = w.WorldToPixel(m.Apply({r.xMin, r.yMin}));
}

// The length of the (a, b) pair, which rotation leaves alone and mirroring cannot make negative.
float ScaleOf(const Affine2& m) {
    return std::sqrt(m.a * m.a + m.b * m.b);
}

// The next item of the list, reusing last frame's item (and its strings' storage) when there
// is one; `used` counts the items of this frame.
DrawItem& NextItem(DrawList& out, size_t& used, DrawItem::Kind kind) {
    // The list only grows here; BuildDrawList cuts off what the frame did not use. A reused item
    // still holds last frame's values, so callers reset the parts their kind does not fill. Finish
    // with the returned reference before asking for another item, as growing the list may move
    // them.
    if (used == out.items.size()) {
        out.items.emplace_back();
    }
    DrawItem& item = out.items[used++];
    item.kind = kind;
    return item;
}
float ScaleYOf(const Affine2& m) {
    return std::sqrt(m.c * m.c + m.d * m.d);
}

} // namespace

// The persistent tree is walked second, so its nodes are drawn over the scene's. The final resize
// drops items left from a longer previous frame.
void World::BuildDrawList(DrawList& out) const {
    out.clearColor = clearColor;
    out.screenWidth = pixelW_;
    out.screenHeight = pixelH_;
    size_t used = 0;
    DrawNode(*sceneRoot_, Affine2{}, 1.0f, out, used);
    DrawNode(*persistentRoot_, Affine2{}, 1.0f, out, used);
    out.items.resize(used);
}

// Walks depth first, a node before its children and siblings in order, so later items cover
// earlier ones. Alpha is passed by value: a group dims its own subtree and not its siblings.
void World::DrawNode(const Node& node, const Affine2& parentWorld, float alpha, DrawList& out,
                     size_t& used) const {
    if (!node.activeSelf()) {
        return;
    }
    // A root has no parent and counts as the identity, whatever its own rectangle says.
    const Affine2 world = node.parent() ? parentWorld * node.rect().LocalMatrix() : Affine2{};
    if (const auto* group = node.GetComponent<FadeGroup>(); group && group->enabled) {
        alpha *= group->alpha;
    }
    // Skips the whole subtree, since a child's alpha is multiplied onto this one. Nested groups of
    // 0.5 and 0.5 leave 0.25, and a group at 0 hides everything below it.
    if (alpha <= 0.001f) {
        return;
    }
    const LocalRect r = node.rect().Rect();
    const float sx = ScaleOf(world) * pixelsPerUnit_, sy = ScaleYOf(world) * pixelsPerUnit_;
    for (const auto& comp : node.components()) {
        if (!comp->enabled || comp->IsDestroyed()) {
            continue;
        }
        if (comp->HasRole(kRoleImage)) {
            const auto* img = static_cast<const Image*>(comp.get());
            const float a = img->color.a * alpha;
            if (a <= 0.001f) {
                continue;
            }
            DrawItem& item = NextItem(out, used, DrawItem::Kind::Image);
            item.text = {};
            item.clip = {};
            DrawImage& d = item.image;
            d.source = img->sprite;
            PixelCorners(*this, world, r, d.corners);
            d.pixelWidth = r.width * sx;
            d.pixelHeight = r.height * sy;
            d.color = img->color.WithAlpha(a);
            d.slice = img->slice;
            // Borders scale by the horizontal factor alone, so they keep one thickness even if the
            // node is stretched on one axis.
            d.sliceScale = img->sliceScale * sx;
            d.preserveAspect = img->preserveAspect;
            d.rasterScale = img->rasterScale;
        } else if (comp->HasRole(kRoleLabel)) {
            const auto* label = static_cast<const Label*>(comp.get());
            const float a = label->color.a * alpha;
            if (a <= 0.001f || label->text.empty()) {
                continue;
            }
            DrawItem& item = NextItem(out, used, DrawItem::Kind::Text);
            item.image = {};
            item.clip = {};
            DrawText& t = item.text;
            t.text = label->text;
            // The text's box can be smaller than the node's rectangle, so corners and pixel size
            // both come from it.
            const LocalRect box = label->TextRect();
            PixelCorners(*this, world, box, t.corners);
            t.pixelWidth = box.width * sx;
            t.pixelHeight = box.height * sy;
            // Font size follows the vertical scale: 48 units at half a pixel per unit become 24
            // pixels.
            t.fontPixels = label->FittedFontSize() * sy;
            t.color = label->color.WithAlpha(a);
            t.hAlign = label->hAlign;
            t.vAlign = label->vAlign;
            t.style = label->style;
            t.wrap = label->Wraps();
        }
    }
    // The clip opens after the node's own graphics, so it cuts the children and not the node
    // itself.
    const bool clips = node.GetComponent<Clip>() != nullptr;
    if (clips) {
        DrawItem& push = NextItem(out, used, DrawItem::Kind::PushClip);
        push.image = {};
        push.text = {};
        Vec2 c[4];
        PixelCorners(*this, world, r, c);
        push.clip = BoundsOf(c);
    }
    for (int i = 0; i < node.childCount(); ++i) {
        DrawNode(node.child(i), world, alpha, out, used);
    }
    // No return lies between the push and this pop, which keeps the pairs balanced and nested.
    if (clips) {
        DrawItem& pop = NextItem(out, used, DrawItem::Kind::PopClip);
        pop.image = {};
        pop.text = {};
        pop.clip = {};
    }
}

// Each later hit overwrites best, and the trees are walked in drawing order, so the top-most
// graphic wins and persistent nodes beat the scene's.
Node* World::HitTest(Vec2 pixel) const {
    const Vec2 p = PixelToWorld(pixel);
    Node* best = nullptr;
    HitNode(*sceneRoot_, Affine2{}, p, false, best);
    HitNode(*persistentRoot_, Affine2{}, p, false, best);
    return best;
}

void World::HitNode(const Node& node, const Affine2& parentWorld, Vec2 point, bool paused,
                    Node*& best) const {
    if (!node.activeSelf() || !node.IsAlive()) {
        return;
    }
    // The component lookup is skipped while nothing is paused. A paused node still passes the walk
    // on, because a group deeper down may not be paused.
    if (pausedGroups_ > 0) {
        if (const auto* group = node.GetComponent<PauseGroup>()) {
            paused = group->paused(); // the nearest group decides, also for one not paused
        }
    }
    // Returns for the whole subtree, so a group further down cannot turn hits on again.
    if (const auto* group = node.GetComponent<FadeGroup>();
        group && group->enabled && !group->blocksRaycasts) {
        return;
    }
    const Affine2 world = node.parent() ? parentWorld * node.rect().LocalMatrix() : Affine2{};
    const LocalRect r = node.rect().Rect();
    // Taking the point into the node's own space lets rotated and scaled rectangles be tested with
    // plain comparisons.
    const Vec2 local = world.Inverse().Apply(point);
    const bool inside =
        local.x >= r.xMin && local.x <= r.xMax() && local.y >= r.yMin && local.y <= r.yMax();
    // Outside a clip the children are skipped too. Without a clip the walk goes on, as a child may
    // stick out of its parent.
    if (node.GetComponent<Clip>() && !inside) {
        return;
    }
    if (inside && !paused) {
        for (const auto& comp : node.components()) {
            if (!comp->HasRole(kRoleGraphic)) {
                continue;
            }
            const auto* g = static_cast<const Graphic*>(comp.get());
            if (g->enabled && g->raycastTarget && !g->IsDestroyed()) {
                best = const_cast<Node*>(&node);
                break;
            }
        }
    }
    for (int i = 0; i < node.childCount(); ++i) {
        HitNode(node.child(i), world, point, paused, best);
    }
}

// Starts from the top-most graphic and climbs to the nearest enabled target. A graphic with no
// target on itself or above it still blocks what lies beneath, and the result is null.
PointerTarget* World::TargetAt(Vec2 pixel) const {
    for (Node* n = HitTest(pixel); n; n = n->parent()) {
        for (const auto& comp : n->components()) {
            if (!comp->HasRole(kRolePointerTarget)) {
                continue;
            }
            auto* t = static_cast<PointerTarget*>(comp.get());
            if (t->enabled && !t->IsDestroyed()) {
                return t;
            }
        }
    }
    return nullptr;
}

// Viewport y is flipped because pixels count down from the top: on a 200 by 100 screen, pixel (50,
// 25) gives (0.25, 0.75).
PointerData World::PointerAt(Vec2 pixel) const {
    return {pixel,
            PixelToWorld(pixel),
            {pixel.x / static_cast<float>(pixelW_), 1.0f - pixel.y / static_cast<float>(pixelH_)}};
}

void World::DispatchPointer() {
    // The queue is emptied before any handler runs, so events queued by a handler wait for the
    // next dispatch.
    auto events = std::move(pendingPointer_);
    pendingPointer_.clear();
    for (const PointerEvent& e : events) {
        if (e.type == PointerEvent::Type::Down && pointer_.down) {
            // A press made from keys is still held and the player touches the screen: the
            // held one lets go where it is first, so no target is left pressed for ever.
            ReleasePointer(pointer_.pixel);
        }
        pointer_.pixel = e.pixel;
        const PointerData data = PointerAt(e.pixel);
        if (e.type == PointerEvent::Type::Down) {
            // Stays true only if it was true and this press came from keys too; one real touch
            // clears it.
            keysInUse_ = keysInUse_ && e.fromKeys;
            pointer_.down = true;
            pointer_.dragging = false;
            pointer_.pressPixel = e.pixel;
            PointerTarget* t = TargetAt(e.pixel);
            // Held as a handle because the target may be destroyed before the release; later steps
            // check get() for null.
            pointer_.pressed = t ? t->handle<PointerTarget>() : Handle<PointerTarget>();
            if (t) {
                t->pressed = true;
                t->OnPointerDown(data);
            }
        } else if (e.type == PointerEvent::Type::Move) {
            PointerTarget* t = pointer_.pressed.get();
            // Distance is taken from the press point, not the last move, so slow movement adds up.
            // With a threshold of 10, a move of (6, 8) is just enough. The same event then gives
            // both OnBeginDrag and OnDrag.
            if (pointer_.down && t && !pointer_.dragging &&
                Length(e.pixel - pointer_.pressPixel) >= dragThresholdPixels) {
                pointer_.dragging = true;
                t->OnBeginDrag(data);
            }
            if (pointer_.dragging && t) {
                t->OnDrag(data);
            }
        } else {
            ReleasePointer(e.pixel);
        }
    }
}

// The target that took the press hears the release wherever it happens, in the order up, end of
// drag, click. With nothing pressed only the state is reset.
void World::ReleasePointer(Vec2 pixel) {
    const PointerData data = PointerAt(pixel);
    PointerTarget* t = pointer_.pressed.get();
    pointer_.down = false;
    if (t) {
        t->pressed = false;
        t->OnPointerUp(data);
        if (pointer_.dragging) {
            t->OnEndDrag(data);
        }
        // The handle is read again since the callbacks above may have destroyed the target. A
        // click needs the release to resolve to the same target; a drag that ends over it still
        // clicks.
        if (pointer_.pressed.get() == t && TargetAt(pixel) == t) {
            t->OnClick(data);
        }
    }
    pointer_.dragging = false;
    pointer_.pressed = {};
}

namespace {

// Gathers listeners in tree order, leaving out inactive subtrees and components not yet started.
// Handles are stored because a listener may be gone by the time it is asked.
void CollectKeyListeners(Node& node, std::vector<Handle<KeyListener>>& out) {
    if (!node.activeSelf() || !node.IsAlive()) {
        return;
    }
    for (const auto& c : node.components()) {
        if (c->HasRole(kRoleKeyListener) && c->enabled && c->IsStarted() && !c->IsDestroyed()) {
            out.push_back(static_cast<KeyListener*>(c.get())->handle<KeyListener>());
        }
    }
    for (int i = 0; i < node.childCount(); ++i) {
        CollectKeyListeners(node.child(i), out);
    }
}

} // namespace

void World::DispatchKeys() {
    if (pendingKeys_.empty()) {
        return;
    }
    // Keys queued by a listener wait for the next dispatch, as the loop runs over its own copy.
    const auto keys = std::move(pendingKeys_);
    pendingKeys_.clear();
    keysInUse_ = true;
    for (const KeyEvent& key : keys) {
        // Gathered again for each key: the one before may have opened or closed a window.
        std::vector<Handle<KeyListener>> listeners;
        CollectKeyListeners(*sceneRoot_, listeners);
        CollectKeyListeners(*persistentRoot_, listeners);
        // Asked in reverse tree order: persistent nodes first, then the scene's, the last drawn
        // before those beneath. The first OnKey to return true consumes the key.
        for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
            KeyListener* listener = it->get();
            // A listener asked earlier for this key may have destroyed or hidden this one, so both
            // are checked just before the call.
            if (listener && listener->node().activeInHierarchy() && listener->OnKey(key)) {
                break;
            }
        }
    }
}

} // namespace engine
