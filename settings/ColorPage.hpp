#pragma once
// The Colors page's logic: eleven column buttons holding a background and a foreground
// colour each, the Background/Foreground switch, the remembered column and the current
// colour that the three spins and the wheel show. The window moves the spins' and the
// wheel's values in and out; this class says what each change paints.

#include <cstdint>

#include "mainwin/GridColorSettings.hpp"
#include "settings/SettingsPages.hpp"

class IProfile;

namespace settings {

// "Colors" as the page reads it; "Port Fore"/"Port Back" and any other missing or
// malformed key leave the button's default colour.
ColorsPageStruct readColorsPage(const IProfile& profile);
// The key prefix of a column in "Colors" ("No" for the Program column).
const char* colorKeyPrefix(GridColorSettings::Pair pair);

struct RgbStruct {
    int red = 0, green = 0, blue = 0;
    std::uint32_t value() const { return std::uint32_t(red << 16 | green << 8 | blue); }
    static RgbStruct of(std::uint32_t rgb) {
        return RgbStruct{int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF)};
    }
};

class ColorPage {
  public:
    // `changed` is the colour record's flag, set by every change of a spin.
    ColorPage(const ColorsPageStruct& colors, int* changed);

    const ColorsPageStruct& colors() const { return m_colors; }
    GridColorSettings::Pair selectedColumn() const { return m_column; }
    bool editsBackground() const { return m_background; }
    // What the spins and the wheel show.
    const RgbStruct& current() const { return m_current; }

    // A column button became selected: remember it and load its colour.
    const RgbStruct& selectColumn(GridColorSettings::Pair column);
    // The Background/Foreground switch: load the remembered column's colour.
    const RgbStruct& editBackground(bool background);
    // A spin's value changed (by the user, the wheel or a load): paint the selected column.
    void spinsChanged(const RgbStruct& spins);

  private:
    std::uint32_t& edited(GridColorSettings::Pair column);

    ColorsPageStruct m_colors;
    int* m_changed;
    GridColorSettings::Pair m_column = GridColorSettings::title;
    bool m_background = true;
    RgbStruct m_current;
};

}  // namespace settings
