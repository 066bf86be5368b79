/*
 * Holds the fixed table that ties each output file name to its kind and its render function.
 * Callers pair entries by position, so the order must be the same on every call.
 */
#include "clips.h"

#include <array>

namespace synth {

std::span<const ClipSpec> clipCatalogue() {
    // Static storage keeps the returned span valid after the call. The size must match the
    // entries: a spare slot would hold a null render function.
    static constexpr std::array<ClipSpec, 13> kClips{{
        {"button.wav", ClipKind::Effect, renderButton},
        {"place.wav", ClipKind::Effect, renderPlace},
        {"theme_select.wav", ClipKind::Effect, renderThemeSelect},
        {"theme_cannot.wav", ClipKind::Effect, renderThemeCannot},
        {"score.wav", ClipKind::Effect, renderScore},
        {"win.wav", ClipKind::Effect, renderWin},
        {"lose.wav", ClipKind::Effect, renderLose},
        {"transition.wav", ClipKind::Effect, renderTransition},
        {"splash.wav", ClipKind::Effect, renderSplash},
        {"menu_music.wav", ClipKind::Music, renderMenuMusic},
        {"game_music_1.wav", ClipKind::Music, renderGameMusic1},
        {"game_music_2.wav", ClipKind::Music, renderGameMusic2},
        {"game_music_3.wav", ClipKind::Music, renderGameMusic3},
    }};
    return kClips;
}

} // namespace synth
