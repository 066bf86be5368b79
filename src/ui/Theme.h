#pragma once
// One visual theme of the shop: pictures, the tutorial window's colour, price and ownership.
#include "engine/Math.h"
#include <string>

struct Theme {
    std::string icon;         // picture on the theme's shop button
    std::string piece;        // face-up tile picture (tutorial tiles)
    std::string quarterPiece; // a further tile picture carried with the theme
    std::string backPiece;    // face-down tile picture (tutorial tiles)
    engine::Color pieceBackgroundColor;
    int price = 0; // diamonds
    bool acquired = false;
};
