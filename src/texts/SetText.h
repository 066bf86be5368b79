#pragma once
// A label fixed in a scene that shows the text of its code in the active language. It waits
// (showing nothing) until the text table and the language it is shown in exist.
#include "engine/Component.h"
#include "texts/LanguageCode.h"
#include <string>

namespace engine {
class Label;
}

class SetText : public engine::Component {
public:
    std::string textCode; // setting
    bool textChanged = false;

    void Awake() override;
    void Update() override;

    void CheckAndChangeText();
    void ApplyText(const std::string& text);
    const std::string& GetRawText() const { return text_; }

private:
    engine::Label* label_ = nullptr; // our engine has one label kind
    std::string text_;
    Texts::LanguageCode language_ = Texts::LanguageCode::EN;
};
