/*
 * Loads the text table when the component wakes and publishes the component through Instance. A
 * failed read or build is logged and leaves texts_ as it was, so the component stays usable.
 */
#include "texts/GameTextsContainer.h"
#include "engine/FileRead.h"
#include "engine/Platform.h"
#include "engine/World.h"

GameTextsContainer* GameTextsContainer::Instance = nullptr;

Texts::LanguageCode Texts::GetSystemLanguage(const engine::Platform& platform) {
    return ::Texts::Texts::GetSystemLanguage(platform.facts.deviceLanguage);
}

std::string GameTextsContainer::TablePath(const engine::Platform& platform) {
    return platform.facts.assetsDir + "/Texts.csv";
}

void GameTextsContainer::Awake() {
    // A second container leaves before loading, so the first keeps its place and its table.
    if (Instance != nullptr) {
        return;
    }
    Instance = this;
    const std::string path = TablePath(world().platform());
    const engine::FileRead file = engine::ReadRegularFile(path, kMaxTableBytes);
    if (file.status != engine::FileRead::Status::Ok) {
        // The game still runs; labels show their fallbacks.
        world().Log("texts: " + path + " " + file.problem + "; texts show their codes");
        return;
    }
    auto built = Texts::Texts::Build(file.bytes);
    // Notes come before the error check because a refused table can carry them too.
    for (const std::string& note : built.notes) {
        world().Log("texts: " + note);
    }
    if (!built) {
        world().Log("texts: " + built.error + "; texts show their codes");
        return;
    }
    texts_ = std::move(*built.texts);
}

void GameTextsContainer::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the active container.
    if (Instance == this) {
        Instance = nullptr;
    }
}
