/*
 * Looks texts up in the language GameManager currently holds; both singletons must exist before
 * either function is called.
 */
#include "board/LocalText.h"
#include "app/GameManager.h"
#include "texts/GameTextsContainer.h"
#include "texts/Typography.h"

std::string LocalText(const std::string& code) {
    return GameTextsContainer::Instance->texts_.GetText(GameManager::Instance->language_, code);
}

std::string LocalLabelled(const std::string& code, const std::string& value) {
    return Texts::LabelledValue(GameManager::Instance->language_, LocalText(code), value);
}
