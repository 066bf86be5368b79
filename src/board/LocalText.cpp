#include "board/LocalText.h"
#include "app/GameManager.h"
#include "texts/GameTextsContainer.h"

std::string LocalText(const std::string& code) {
    return GameTextsContainer::Instance->texts_.GetText(GameManager::Instance->language_, code);
}
