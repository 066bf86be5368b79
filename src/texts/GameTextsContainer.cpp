#include "texts/GameTextsContainer.h"
#include "engine/Platform.h"
#include "engine/World.h"
#include <fstream>
#include <sstream>

GameTextsContainer* GameTextsContainer::Instance = nullptr;

Texts::LanguageCode Texts::GetSystemLanguage(const engine::Platform& platform) {
    return ::Texts::Texts::GetSystemLanguage(platform.facts.deviceLanguage);
}

std::string GameTextsContainer::TablePath(const engine::Platform& platform) {
    return platform.facts.assetsDir + "/Texts.csv";
}

void GameTextsContainer::Awake() {
    if (Instance != nullptr) {
        return;
    }
    Instance = this;
    const std::string path = TablePath(world().platform());
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // The game still runs; labels show their fallbacks.
        world().Log("texts: cannot read " + path + "; texts show their codes");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto built = Texts::Texts::Build(text.str());
    if (!built) {
        world().Log("texts: " + built.error + "; texts show their codes");
        return;
    }
    texts_ = std::move(*built.texts);
}

void GameTextsContainer::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
    }
}
