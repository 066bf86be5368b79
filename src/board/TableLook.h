#pragma once
// What the tiles show of the player's choices: the theme in use (its number, its tile pictures
// and the ink of its black pips), pictures or pips and the pictures of each value, the rainbow
// theme's pip colours, and the largest scale a tile is shown at. The application keeps them;
// the scene builder hands them to the tiles it makes. A tile given none shows the template's
// pictures and black pips.
#include "engine/Math.h"
#include <string>
#include <vector>

class TableLook {
public:
    virtual ~TableLook() = default;
    virtual int ThemeIndex() const = 0;
    // The theme's face-up and face-down tile pictures; empty keeps the template's.
    virtual const std::string& FacePicture() const = 0;
    virtual const std::string& BackPicture() const = 0;
    virtual engine::Color PipInk() const = 0;
    // True while tiles show a picture for each value rather than pips.
    virtual bool ShowsPictures() const = 0;
    virtual const std::vector<std::string>& Pictures() const = 0;      // of values 0..6
    virtual const std::vector<engine::Color>& RainbowPips() const = 0; // of values 1..6
    virtual float PieceMaxScale() const = 0;
};
