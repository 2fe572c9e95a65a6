// The Colors page of the notebook: the column buttons are the preview, the spins and the
// wheel edit the selected column's background or foreground.

#include "platform/ui/IColorWheel.hpp"
#include "platform/ui/IConnection.hpp"
#include "settings/Settings.hpp"

using namespace settings;

void Settings::showColors() {
    for (int i = 0; i < GridColorSettings::pairCount; ++i) paintColumn(GridColorSettings::Pair(i));
    if (!m_colorPage->colors().present) return;
    const RgbStruct& current = m_colorPage->current();
    m_loadingColor = true;
    m_controls->colors.red->spinTo(current.red);
    m_controls->colors.green->spinTo(current.green);
    m_controls->colors.blue->spinTo(current.blue);
    m_loadingColor = false;
    m_controls->colors.wheel->setColor(current.value());
}

void Settings::paintColumn(GridColorSettings::Pair column) {
    const GridColorPairStruct& pair = m_colorPage->colors().pairs[column];
    IRadioButton& button = *m_controls->colors.columns[std::size_t(column)];
    button.setBackgroundColor(IColor::fromRGBLong(pair.background));
    button.setForegroundColor(IColor::fromRGBLong(pair.foreground));
}

// The three spins take the colour one by one; the column is painted once, with the whole
// colour, and only when a spin's value changed.
void Settings::loadColor(const RgbStruct& color) {
    ColorsControls& c = m_controls->colors;
    const bool differs = c.red->value() != color.red || c.green->value() != color.green ||
                         c.blue->value() != color.blue;
    m_loadingColor = true;
    c.red->spinTo(color.red);
    c.green->spinTo(color.green);
    c.blue->spinTo(color.blue);
    m_loadingColor = false;
    if (differs) {
        m_colorPage->spinsChanged(color);
        paintColumn(m_colorPage->selectedColumn());
    }
    c.wheel->setColor(color.value());
}

void Settings::colorSpinChanged() {
    if (m_loadingColor) return;
    ColorsControls& c = m_controls->colors;
    RgbStruct spins{int(c.red->value()), int(c.green->value()), int(c.blue->value())};
    m_colorPage->spinsChanged(spins);
    paintColumn(m_colorPage->selectedColumn());
    c.wheel->setColor(spins.value());
}

void Settings::colorPicked(unsigned long rgb) {
    loadColor(RgbStruct::of(std::uint32_t(rgb)));
}

void Settings::columnSelected(GridColorSettings::Pair column) {
    loadColor(m_colorPage->selectColumn(column));
}

void Settings::colorSideSelected(bool background) {
    loadColor(m_colorPage->editBackground(background));
}
