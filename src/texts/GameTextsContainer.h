#pragma once
// Owns the one text table of the run. The application manager adds it to its persistent
// object; it reads the "Texts" table from the assets folder when it wakes.
#include "engine/Component.h"
#include "texts/LanguageCode.h"
#include "texts/Texts.h"
#include <cstddef>
#include <string>

namespace engine {
class Platform;
}

namespace Texts {
// The device language the platform reports, mapped to a code.
LanguageCode GetSystemLanguage(const engine::Platform& platform);
} // namespace Texts

class GameTextsContainer : public engine::Component {
public:
    static GameTextsContainer* Instance;
    // The shipped table is tens of kilobytes; a far larger file is refused unread.
    static constexpr std::size_t kMaxTableBytes = std::size_t{16} << 20;

    // Empty when the table could not be read: every lookup then gives its fallback.
    Texts::Texts texts_;
    // The language texts are shown in, as the settings' owner keeps it; none before it wakes.
    const Texts::LanguageCode* shownLanguage = nullptr;

    void Awake() override;
    void OnDestroy() override;

    static std::string TablePath(const engine::Platform& platform);
};
