/*
 * Answers each question about the look by reading the manager at the moment of the call. Nothing
 * is cached, so a theme change shows in the next answer; the pictures and the pip ink go through
 * CurrentTheme, the rest come straight from the manager's fields.
 */
#include "app/PlayerLook.h"
#include "app/GameManager.h"

int PlayerLook::ThemeIndex() const {
    return manager_.themeIndex_;
}

const std::string& PlayerLook::FacePicture() const {
    return CurrentTheme().piece;
}

const std::string& PlayerLook::BackPicture() const {
    return CurrentTheme().backPiece;
}

engine::Color PlayerLook::PipInk() const {
    return CurrentTheme().pipInk;
}

bool PlayerLook::ShowsPictures() const {
    return manager_.isImages;
}

const std::vector<std::string>& PlayerLook::Pictures() const {
    return manager_.animalImages;
}

const std::vector<engine::Color>& PlayerLook::RainbowPips() const {
    return manager_.colorDominoes;
}

float PlayerLook::PieceMaxScale() const {
    return manager_.pieceMaxScale;
}

const std::vector<Theme>& PlayerLook::Themes() const {
    return manager_.themes;
}

const Theme& PlayerLook::CurrentTheme() const {
    return manager_.CurrentTheme();
}
