#include "texts/SetText.h"
#include "app/GameManager.h"
#include "engine/Node.h"
#include "engine/Ui.h"
#include "texts/GameTextsContainer.h"
#include <string_view>

namespace {

// The manager whose language every label follows; none before it has woken.
const GameManager* LanguageOwner() {
    return GameManager::Instance;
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
    const GameManager* owner = LanguageOwner();
    if (!textChanged || (owner != nullptr && owner->language_ != language_)) {
        CheckAndChangeText();
    }
}

void SetText::CheckAndChangeText() {
    const GameManager* owner = LanguageOwner();
    const GameTextsContainer* table = GameTextsContainer::Instance;
    if (owner == nullptr || table == nullptr) {
        return; // the next frame tries again
    }
    language_ = owner->language_;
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
