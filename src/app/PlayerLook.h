/*
 * Gives windows and tiles a read-only view of the manager through the ThemeBook interface, so they
 * can ask about the look without depending on GameManager itself.
 */
#pragma once
// The manager's themes and look, as the windows and the tiles are handed them.
#include "ui/ThemeBook.h"

class GameManager;

class PlayerLook final : public ThemeBook {
public:
    explicit PlayerLook(const GameManager& manager) : manager_(manager) {}

    int ThemeIndex() const override;
    const std::string& FacePicture() const override;
    const std::string& BackPicture() const override;
    engine::Color PipInk() const override;
    bool ShowsPictures() const override;
    const std::vector<std::string>& Pictures() const override;
    const std::vector<engine::Color>& RainbowPips() const override;
    float PieceMaxScale() const override;
    const std::vector<Theme>& Themes() const override;
    const Theme& CurrentTheme() const override;

private:
    // Held by reference and not owned: the manager must outlive this object.
    const GameManager& manager_;
};
