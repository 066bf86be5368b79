#pragma once
// The themes of the shop and the one in use, as the windows and the tutorial's tiles read them;
// the tiles' look comes with them. The application keeps them.
#include "board/TableLook.h"
#include "ui/Theme.h"
#include <vector>

class ThemeBook : public TableLook {
public:
    virtual const std::vector<Theme>& Themes() const = 0;
    // The theme in use; a plain default theme when the list is empty.
    virtual const Theme& CurrentTheme() const = 0;
};
