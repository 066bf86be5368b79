#include "board/PieceFaces.h"
#include "app/GameManager.h"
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

engine::Color GetDotColor(int value) {
    const GameManager* gm = GameManager::Instance;
    const int theme = gm ? gm->themeIndex_ : 0;
    if (theme == 2) {
        const auto index = static_cast<std::size_t>(value - 1);
        if (value >= 1 && gm && index < gm->colorDominoes.size()) {
            return gm->colorDominoes[index];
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

const std::string& Picture(int value) {
    static const std::string none;
    const auto& pictures = GameManager::Instance->animalImages;
    const auto index = static_cast<std::size_t>(value);
    return value >= 0 && index < pictures.size() ? pictures[index] : none;
}

} // namespace

void SetPoints(TileFace& face, const TilePair& values) {
    if (GameManager::Instance != nullptr && GameManager::Instance->isImages) {
        SetActive(face.pointA, false);
        SetActive(face.pointB, false);
        SetImageShown(face.imageTop, true);
        SetImageShown(face.imageBottom, true);
        if (face.imageTop) {
            face.imageTop->sprite = Picture(values[0]);
        }
        if (face.imageBottom) {
            face.imageBottom->sprite = Picture(values[1]);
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
