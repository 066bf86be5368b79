#pragma once
// The page logic both how-to-play windows share: a list of pages per rule set, the shown page,
// the previous and next buttons, the page counter and the description.
#include "engine/Component.h"
#include "round/Types.h"
#include "ui/TutorialStep.h"
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Image;
class Label;
class Node;
class RectTransform;
} // namespace engine

class ThemeBook;

class TutorialPager : public engine::Component {
public:
    static constexpr float kInertButtonAlpha = 0.15f;

    engine::Image* backgroundImage = nullptr;
    engine::Node* prevButton = nullptr; // carries a fade group
    engine::Node* nextButton = nullptr; // carries a fade group
    engine::Label* pageText = nullptr;
    engine::Label* descText = nullptr;
    engine::RectTransform* imageContainer = nullptr;
    std::vector<TutorialStep> classicTutorial;
    std::vector<TutorialStep> blockTutorial;
    std::vector<TutorialStep> fivesTutorial;
    std::vector<TutorialStep> currentTutorial;
    int currentStep = 0;
    int totalSteps = 0;
    GameMode mode_ = GameMode::CLASSIC;
    const ThemeBook* themes = nullptr; // the background takes the theme's colour; none keeps it

    void SetTheme();
    void SetCurrentStep();
    void SetButtonEnable(engine::Node* button, bool enable);
    void PressNext();
    void PressPrevious();

    // The description's code of page `step` (from 0) of a mode, e.g. "tuto_Classic_1".
    static std::string TextCode(GameMode mode, int step);
    // Every "<br>" becomes a blank line: two CR LF breaks.
    static std::string WithBlankLines(std::string_view text);

protected:
    void SelectPages();
    virtual void OnStepShown() {}

private:
    std::string Description() const;
};
