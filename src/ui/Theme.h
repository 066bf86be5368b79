#pragma once
// One visual theme of the shop: pictures, the tutorial window's colour, price and ownership.
#include "engine/Math.h"
#include <string>

struct Theme {
    std::string icon;         // picture on the theme's shop button
    std::string piece;        // face-up tile picture (the table's and the tutorial's tiles)
    std::string quarterPiece; // a further tile picture carried with the theme
    std::string backPiece;    // face-down tile picture (the table's and the tutorial's tiles)
    engine::Color pieceBackgroundColor;
    // The ink its pips are printed in where the spot colour rule says black: each light
    // theme's own near-black, drawn to suit its body.
    engine::Color pipInk = engine::Color::Black();
    int price = 0; // diamonds
    bool acquired = false;
};
