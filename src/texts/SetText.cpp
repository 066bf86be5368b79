#include "texts/SetText.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "texts/GameTextsContainer.h"
#include <string_view>

namespace {

// The language every label follows; none before the settings' owner has woken.
const Texts::LanguageCode* ShownLanguage() {
    const GameTextsContainer* table = GameTextsContainer::Instance;
    return table != nullptr ? table->shownLanguage : nullptr;
}

} // namespace

void SetText::Awake() {
    label_ = node().GetComponent<engine::Label>();
    ApplyText("");
    if (textCode.empty()) {
        ApplyText("Missing");
        textChanged = true;
    } else {
        CheckAndChangeText();
    }
}

void SetText::Update() {
    const Texts::LanguageCode* shown = ShownLanguage();
    if (!textChanged || (shown != nullptr && *shown != language_)) {
        CheckAndChangeText();
    }
}

void SetText::CheckAndChangeText() {
    const Texts::LanguageCode* shown = ShownLanguage();
    if (shown == nullptr) {
        return; // the next frame tries again
    }
    const GameTextsContainer* table = GameTextsContainer::Instance;
    language_ = *shown;
    textChanged = true;
    if (textCode.empty()) {
        // A label without a code keeps saying so in every language, rather than showing
        // the not-found text of an empty code after the first language check.
        ApplyText("Missing");
        return;
    }
    text_ = table->texts_.GetText(language_, textCode);
    ApplyText(text_);
}

void SetText::ApplyText(const std::string& text) {
    // Scene texts may carry a written-out "\r\n"; it stands for a line break.
    static constexpr std::string_view kEscaped = "\\r\\n";
    std::string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, kEscaped.size(), kEscaped) == 0) {
            shown += "\r\n";
            i += kEscaped.size();
        } else {
            shown += text[i++];
        }
    }
    if (label_ != nullptr) {
        label_->SetText(std::move(shown));
    }
}
