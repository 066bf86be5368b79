#pragma once

#include "dsp.h"

#include <span>
#include <string_view>

namespace synth {

// User-interface and game effects.
Samples renderButton();
Samples renderPlace();
Samples renderThemeSelect();
Samples renderThemeCannot();
Samples renderScore();
Samples renderTransition();

// Short musical stings.
Samples renderWin();
Samples renderLose();
Samples renderSplash();

// Background tracks; each loops seamlessly.
Samples renderMenuMusic();
Samples renderGameMusic1();
Samples renderGameMusic2();
Samples renderGameMusic3();

enum class ClipKind { Effect, Music };

struct ClipSpec {
    std::string_view fileName;
    ClipKind kind;
    Samples (*render)();
};

// Every clip the game ships, in the order they are written.
std::span<const ClipSpec> clipCatalogue();

} // namespace synth
