#pragma once
// The glide that lands a moving copy on its board tile, shared by the player's placing and the
// opponent's landing: position eased between the start and the tile's current world position,
// the lift eased away, the turn linear in time, the scale eased to the board's.
#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include <functional>

struct GlideStart {
    engine::Vec3 P0; // the container's world position at the start
    float y0 = 0;    // the copy's local lift inside the container
    float s0 = 1;    // the copy's local scale
    static GlideStart Take(const engine::RectTransform& container,
                           const engine::RectTransform& copy) {
        return {container.WorldPosition(), copy.LocalPosition().y, copy.scale.x};
    }
};

// The target's world rotation as the shortest turn: modulo 360, then into (-180, 180].
float ShortestTurn(float worldRotation);

void GlideStep(const GlideStart& from, engine::RectTransform& container,
               engine::RectTransform& copy, const engine::RectTransform& target,
               const engine::RectTransform& board, float t, float e);

// One flight onto the board: `container` carries `copy` and eases to `target`, a board tile
// laid out but not yet shown, over `seconds` of time along `curve`.
struct Glide {
    engine::RectTransform* container = nullptr;
    engine::Handle<engine::Node> copy;
    engine::Handle<engine::Node> target;
    const engine::RectTransform* board = nullptr; // the board container: its scale is the goal
    engine::Curve curve;
    float seconds = 0.3f;
    std::function<void()> placeSound; // played as the tile lands; none is silent
};

// Awaited by every flight that ends on the board: from the next end of frame, one glide step a
// frame on the owner's clock, then the board tile shows and the place sound plays. `landed`
// tells whether it got there; a new round may clear the copy or the tile on the way.
engine::Routine CR_GlideAndLand(Glide glide, bool& landed);
