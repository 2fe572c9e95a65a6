// What the main window takes over after the settings notebook's OK.

#include "engine/transport/IMidiTimerServices.hpp"
#include "mainwin/ICellGrid.hpp"
#include "mainwin/IKestruneSequencer.hpp"
#include "mainwin/TrackGrid.hpp"
#include "platform/profile/IProfile.hpp"
#include "sequence/ProgramIdentity.hpp"

void IKestruneSequencer::applySettings() {
    if (m_gridColors.colorsChanged == 1) {
        m_gridColors.colorsChanged = 0;
        // Every row there: a format-0 sequence shows its one track in row 2.
        applyTrackGridColors(*m_trackGrid, m_trackGrid->rowCount(), m_gridColors);
        if (auto* edit = dynamic_cast<ITrackEditWindowPart*>(
                secondaryWindow(SecondaryWindowKind::trackEdit))) {
            const GridColorPairStruct& title = m_gridColors.pairs[GridColorSettings::title];
            edit->setColors(IColor::fromRGBLong(title.background),
                            IColor::fromRGBLong(title.foreground));
        }
    }
    // On every OK, not only after a change of colour: the record holds the notebook's
    // current choice.
    m_fileFormat = checkedFileFormat(m_gridColors.fileFormat);
    m_division = checkedDivision(m_gridColors.division);
    IProfile profile(kSettingsProfileName);
    PatchNamesSettingsStruct names = readPatchNames(profile);
    if (auto* edit =
            dynamic_cast<ITrackEditWindowPart*>(secondaryWindow(SecondaryWindowKind::trackEdit)))
        edit->setRangeType(names.range, names.type);
}
