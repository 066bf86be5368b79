#pragma once
// A node's layout rectangle: anchors into the parent's rectangle, pivot, anchored position,
// size delta, depth, rotation (degrees, counter-clockwise) and scale. Local position and
// anchored position are two views of one state.
#include "engine/Math.h"

namespace engine {

class Node;

struct LocalRect {
    float xMin = 0, yMin = 0, width = 0, height = 0;
    float xMax() const { return xMin + width; }
    float yMax() const { return yMin + height; }
};

class RectTransform {
public:
    explicit RectTransform(Node& owner) : node_(&owner) {}

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    float z = 0;
    float rotation = 0; // local rotation about the screen normal, degrees
    Vec3 scale{1, 1, 1};

    Node& node() const { return *node_; }
    RectTransform* parent() const;

    Vec2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    LocalRect Rect() const;

    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 p);
    void SetLocalX(float x);
    void SetLocalY(float y);
    void SetLocalZ(float z) { this->z = z; }
    Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 OffsetMax() const { return anchoredPosition + sizeDelta * (Vec2{1, 1} - pivot); }
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Stretch over the whole parent with no offsets.
    void Stretch();
    void SetUniformScale(float s) { scale = {s, s, s}; }

    Affine2 LocalMatrix() const;
    Affine2 WorldMatrix() const;
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 p);
    float WorldRotation() const;
    void SetWorldRotation(float degrees);
    Vec2 LossyScale() const;
    float LossyScaleZ() const;
    // The rectangle's corners in world space: bottom-left, top-left, top-right, bottom-right.
    void WorldCorners(Vec2 out[4]) const;
    bool ContainsWorldPoint(Vec2 p) const;

private:
    Vec2 AnchorReference() const;
    Node* node_;
};

} // namespace engine
