#pragma once
// A face-down tile of the stock window. A tap draws it for the player; a drawn tile stays in
// the window as an empty slot.
#include "board/PieceFaces.h"
#include "engine/Component.h"
#include "engine/Ui.h"
#include "round/Types.h"
#include <functional>

class RemainingPiece : public engine::Component {
public:
    TilePair values_{0, 0};
    const TableLook* look = nullptr; // the player's theme; from the tile's template
    engine::Node* noPieceObj = nullptr;
    engine::Image* pieceImage = nullptr;
    bool alreadyUsed = false;
    std::function<void(const TilePair&)> onTake; // the player draws this tile
    engine::FadeGroup* CG = nullptr;             // the tile's own fade group

    // Made face down in the selected theme's back.
    void Awake() override { SetTheme(); }
    RemainingPiece& Initialize(const TilePair& values, std::function<void(const TilePair&)> take);
    void SetTheme() { ApplyBack(pieceImage, look); }
    void SelectPiece();
    // Shows the empty slot and takes the tile out of play (both sides' draws).
    void MarkUsed();
};
