/*
 * Turns a tile's two values and the player's look into what its face shows. SetPoints is the full
 * refresh: it runs ApplyTheme for the tile picture and the pip ink, then switches both halves to
 * either value pictures or pips. ApplyTheme alone recolours a face without changing which pips are
 * lit. Null nodes, images and looks are tolerated, so a template may leave parts out.
 */
#include "board/PieceFaces.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include <cstddef>

std::array<bool, 7> GetValuePointsSettings(int value) {
    std::array<bool, 7> lit{};
    auto on = [&lit](std::initializer_list<int> spots) {
        for (int s : spots) {
            lit[static_cast<std::size_t>(s)] = true;
        }
    };
    // A blank half, 0, takes the default and stays unlit; 5 lights the four corners 0, 1, 5 and 6
    // plus the centre 3.
    switch (value) {
    case 1:
        on({3});
        break;
    case 2:
        on({0, 6});
        break;
    case 3:
        on({0, 3, 6});
        break;
    case 4:
        on({0, 1, 5, 6});
        break;
    case 5:
        on({0, 1, 3, 5, 6});
        break;
    case 6:
        on({0, 1, 2, 4, 5, 6});
        break;
    default:
        break;
    }
    return lit;
}

engine::Color GetDotColor(int value, const TableLook* look) {
    return GetDotColor(value, look != nullptr ? look->ThemeIndex() : 0, look);
}

engine::Color GetDotColor(int value, int theme, const TableLook* look) {
    if (theme == 2) {
        // The list starts at value 1, so value 6 reads entry 5. A blank, a value past the list or
        // a missing look falls through to black.
        const auto index = static_cast<std::size_t>(value - 1);
        if (value >= 1 && look != nullptr && index < look->RainbowPips().size()) {
            return look->RainbowPips()[index];
        }
        return engine::Color::Black();
    }
    if (theme >= 5 && theme <= 7) {
        return engine::Color::White();
    }
    return engine::Color::Black();
}

namespace {

void SetActive(engine::Node* node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

void SetImageShown(engine::Image* image, bool shown) {
    if (image) {
        image->node().SetActive(shown);
    }
}

void ShowPips(const std::array<engine::Node*, 7>& spots, int value) {
    const auto lit = GetValuePointsSettings(value);
    for (std::size_t k = 0; k < spots.size(); ++k) {
        SetActive(spots[k], lit[k]);
    }
}

const std::string& Picture(int value, const TableLook& look) {
    // Static because the function returns a reference: a local string would be gone before the
    // caller copied it.
    static const std::string none;
    const auto& pictures = look.Pictures();
    const auto index = static_cast<std::size_t>(value);
    return value >= 0 && index < pictures.size() ? pictures[index] : none;
}

} // namespace

engine::Color SpotInk(int value, const TableLook* look) {
    const engine::Color colour = GetDotColor(value, look);
    // The test is on the colour, not the theme: any black result takes the theme's ink, while the
    // white of themes 5 to 7 stays white.
    if (colour == engine::Color::Black() && look != nullptr) {
        return look->PipInk();
    }
    return colour;
}

namespace {

void TintSpots(const std::array<engine::Node*, 7>& spots, engine::Color ink) {
    for (engine::Node* spot : spots) {
        if (auto* pip = spot != nullptr ? spot->GetComponent<engine::Image>() : nullptr) {
            pip->color = ink;
        }
    }
}

// A theme's picture, or none when there is no theme to take it from: the template's stays.
void ShowPicture(engine::Image* image, const TableLook* look, bool faceUp) {
    if (image == nullptr || look == nullptr) {
        return;
    }
    const std::string& sprite = faceUp ? look->FacePicture() : look->BackPicture();
    if (!sprite.empty()) {
        image->sprite = sprite;
    }
}

} // namespace

void ApplyTheme(TileFace& face, const TilePair& values, const TableLook* look) {
    ShowPicture(face.body, look, true);
    // Tints lit and unlit spots alike, so pips that ShowPips lights afterwards already have the
    // right ink.
    TintSpots(face.pointsA, SpotInk(values[0], look));
    TintSpots(face.pointsB, SpotInk(values[1], look));
}

void ApplyBack(engine::Image* back, const TableLook* look) {
    ShowPicture(back, look, false);
}

void SetPoints(TileFace& face, const TilePair& values, const TableLook* look) {
    ApplyTheme(face, values, look);
    if (look != nullptr && look->ShowsPictures()) {
        // Hiding the holders leaves each spot's own active flag as it was; the pip branch below
        // sets them afresh when pips come back.
        SetActive(face.pointA, false);
        SetActive(face.pointB, false);
        SetImageShown(face.imageTop, true);
        SetImageShown(face.imageBottom, true);
        if (face.imageTop) {
            face.imageTop->sprite = Picture(values[0], *look);
        }
        if (face.imageBottom) {
            face.imageBottom->sprite = Picture(values[1], *look);
        }
        return;
    }
    SetActive(face.pointA, true);
    SetActive(face.pointB, true);
    SetImageShown(face.imageTop, false);
    SetImageShown(face.imageBottom, false);
    ShowPips(face.pointsA, values[0]);
    ShowPips(face.pointsB, values[1]);
}
