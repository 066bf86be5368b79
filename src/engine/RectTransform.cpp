/*
 * Resolves a node's rectangle from its stored anchors, pivot, offsets, rotation and scale. Sizes,
 * matrices and world values are not cached: they are worked out on request by walking up the
 * parents to the root, so a change higher up shows at the next read. The setters go the other way
 * and turn a wanted position, edge or world value into the stored fields, using the anchors, pivot
 * and parents as they are at that moment.
 */
#include "engine/RectTransform.h"
#include "engine/Node.h"
#include "engine/World.h"

namespace engine {

RectTransform* RectTransform::parent() const {
    Node* p = node_->parent();
    return p ? &p->rect() : nullptr;
}

Vec2 RectTransform::Size() const {
    // A root rectangle is the screen layer itself.
    const RectTransform* p = parent();
    // With a parent 200 wide, anchors at 0.25 and 0.75 and a sizeDelta of -20, the width is 200 *
    // 0.5 - 20 = 80.
    return p ? p->Size() * (anchorMax - anchorMin) + sizeDelta : node_->world().screen().Size();
}

LocalRect RectTransform::Rect() const {
    const Vec2 s = Size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// Where anchored position (0, 0) puts the pivot, in the parent's local space.
Vec2 RectTransform::AnchorReference() const {
    const RectTransform* p = parent();
    if (!p) {
        return {0, 0};
    }
    const LocalRect pr = p->Rect();
    const Vec2 ps{pr.width, pr.height};
    // With a parent spanning -100 to 100, anchors 0 and 0.5 and pivot 0.5, the reference is -100 +
    // 200 * 0.25 = -50.
    return Vec2{pr.xMin, pr.yMin} + ps * Lerp(anchorMin, anchorMax, pivot);
}

Vec3 RectTransform::LocalPosition() const {
    const Vec2 p = AnchorReference() + anchoredPosition;
    return {p.x, p.y, z};
}

// Set anchors, pivot and parent first: changing them afterwards moves the local position, because
// the anchored position is what is stored.
void RectTransform::SetLocalPosition(Vec3 p) {
    anchoredPosition = Vec2{p.x, p.y} - AnchorReference();
    z = p.z;
}

void RectTransform::SetLocalX(float x) {
    Vec3 p = LocalPosition();
    p.x = x;
    SetLocalPosition(p);
}

void RectTransform::SetLocalY(float y) {
    Vec3 p = LocalPosition();
    p.y = y;
    SetLocalPosition(p);
}

// Moves the lower-left edges and keeps OffsetMax. With pivot 0.5, size 100 and position 0, going
// from -50 to -30 gives size 80 and position 10, so the maximum stays 50.
void RectTransform::SetOffsetMin(Vec2 v) {
    const Vec2 change = v - OffsetMin();
    sizeDelta = sizeDelta - change;
    anchoredPosition = anchoredPosition + change * (Vec2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 change = v - OffsetMax();
    sizeDelta = sizeDelta + change;
    anchoredPosition = anchoredPosition + change * pivot;
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

Affine2 RectTransform::LocalMatrix() const {
    const Vec3 p = LocalPosition();
    return Affine2::Make({p.x, p.y}, rotation, {scale.x, scale.y});
}

Affine2 RectTransform::WorldMatrix() const {
    const RectTransform* p = parent();
    return p ? p->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 RectTransform::WorldPosition() const {
    const RectTransform* p = parent();
    const Vec3 local = LocalPosition();
    if (!p) {
        return local;
    }
    const Vec2 w = p->WorldMatrix().Apply({local.x, local.y});
    // Depth is outside the 2D matrix, so it is accumulated separately through the z scales.
    return {w.x, w.y, p->WorldPosition().z + local.z * p->LossyScaleZ()};
}

float RectTransform::LossyScaleZ() const {
    const RectTransform* p = parent();
    return p ? p->LossyScaleZ() * scale.z : scale.z;
}

void RectTransform::SetWorldPosition(Vec3 w) {
    const RectTransform* p = parent();
    if (!p) {
        SetLocalPosition(w);
        return;
    }
    const Vec2 local = p->WorldMatrix().Inverse().Apply({w.x, w.y});
    const float sz = p->LossyScaleZ();
    // A parent flattened to zero z scale has no depth to invert, so local z becomes 0 instead of a
    // division by zero.
    SetLocalPosition({local.x, local.y, sz != 0 ? (w.z - p->WorldPosition().z) / sz : 0});
}

float RectTransform::WorldRotation() const {
    const RectTransform* p = parent();
    return p ? p->WorldRotation() + rotation : rotation;
}

void RectTransform::SetWorldRotation(float degrees) {
    const RectTransform* p = parent();
    rotation = p ? degrees - p->WorldRotation() : degrees;
}

Vec2 RectTransform::LossyScale() const {
    const RectTransform* p = parent();
    const Vec2 own{scale.x, scale.y};
    return p ? p->LossyScale() * own : own;
}

void RectTransform::WorldCorners(Vec2 out[4]) const {
    const LocalRect r = Rect();
    const Affine2 m = WorldMatrix();
    out[0] = m.Apply({r.xMin, r.yMin});
    out[1] = m.Apply({r.xMin, r.yMax()});
    out[2] = m.Apply({r.xMax(), r.yMax()});
    out[3] = m.Apply({r.xMax(), r.yMin});
}

bool RectTransform::ContainsWorldPoint(Vec2 p) const {
    // Testing in local space makes the check hold for rotated and scaled rectangles; points on the
    // edges count as inside.
    const Vec2 local = WorldMatrix().Inverse().Apply(p);
    const LocalRect r = Rect();
    return local.x >= r.xMin && local.x <= r.xMax() && local.y >= r.yMin && local.y <= r.yMax();
}

} // namespace engine
