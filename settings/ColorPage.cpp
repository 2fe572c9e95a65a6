/*
 * Reads the column colours from a profile into a page record, then keeps that record in step with
 * the spins. selectColumn and editBackground load m_current from the record, while spinsChanged
 * stores the spins' value back. Both directions go through edited(), so m_column and m_background
 * together decide which colour is touched.
 */
#include "settings/ColorPage.hpp"

#include "platform/profile/IProfile.hpp"
#include "settings/ProfileReads.hpp"
#include "settings/SettingsTexts.hpp"

namespace settings {

namespace {

// Indexed by Pair, so the order must match that enumeration.
constexpr const char* kPrefixes[GridColorSettings::pairCount] = {
    "Title", "No", "Punch", "TName", "Channel", "Bank", "Trans", "Mute", "Loop", "Port", "Vol"};

std::uint32_t colorOr(const IProfile& profile, const IString& key, std::uint32_t initial) {
    // The mask keeps the low 24 bits: a value of -1 becomes 0xFFFFFF.
    return std::uint32_t(integerOr(profile, key, kColorsApp, long(initial))) & 0xFFFFFF;
}

}  // namespace

const char* colorKeyPrefix(GridColorSettings::Pair pair) {
    return kPrefixes[pair];
}

ColorsPageStruct readColorsPage(const IProfile& profile) {
    ColorsPageStruct page;
    if (!profile.containsApplication(kColorsApp)) return page;
    page.present = true;
    for (int i = 0; i < GridColorSettings::pairCount; ++i) {
        GridColorPairStruct& pair = page.pairs[i];
        pair.background = colorOr(profile, IString(kPrefixes[i]) + " Back", pair.background);
        pair.foreground = colorOr(profile, IString(kPrefixes[i]) + " Fore", pair.foreground);
    }
    return page;
}

ColorPage::ColorPage(const ColorsPageStruct& colors, int* changed)
    : m_colors(colors), m_changed(changed) {
    // Without "Colors" the spins show 0 whatever the buttons' defaults are.
    if (m_colors.present)
        m_current = RgbStruct::of(m_colors.pairs[GridColorSettings::title].background);
}

std::uint32_t& ColorPage::edited(GridColorSettings::Pair column) {
    GridColorPairStruct& pair = m_colors.pairs[column];
    return m_background ? pair.background : pair.foreground;
}

const RgbStruct& ColorPage::selectColumn(GridColorSettings::Pair column) {
    m_column = column;
    m_current = RgbStruct::of(edited(column));
    return m_current;
}

const RgbStruct& ColorPage::editBackground(bool background) {
    // Must be set before selectColumn, because edited() reads it to choose the colour.
    m_background = background;
    return selectColumn(m_column);
}

void ColorPage::spinsChanged(const RgbStruct& spins) {
    if (m_changed) *m_changed = 1;
    // value() shifts without masking, so each part must be 0-255: 255, 128, 0 gives 0xFF8000.
    edited(m_column) = spins.value();
    m_current = spins;
}

}  // namespace settings
