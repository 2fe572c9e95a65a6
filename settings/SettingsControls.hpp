#pragma once
// The controls of the notebook's seven pages, built in page order with their ids
// (15200 + n), texts, limits and ranges, and the moves of values between them and the
// plain page values. Held by the Settings window; tests reach the controls through it.

#include <memory>
#include <vector>

#include "platform/ui/ICheckBox.hpp"
#include "platform/ui/IEntryField.hpp"
#include "platform/ui/IGroupBox.hpp"
#include "platform/ui/IListBox.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/INotebook.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IRadioButton.hpp"
#include "platform/ui/IStaticText.hpp"
#include "platform/ui/ITextSpinButton.hpp"
#include "settings/SettingsPages.hpp"

class IColorWheel;
class IFrameWindow;

namespace settings {

struct MetronomeControls {
    std::unique_ptr<IMultiCellCanvas> page;
    std::unique_ptr<IGroupBox> outputBox, waveBox, midiBox, countoffBox;
    std::unique_ptr<IRadioButton> speakers, midiOut;
    std::unique_ptr<IEntryField> waveFile;
    std::unique_ptr<IStaticText> channelText, noteText, volumeText;
    std::unique_ptr<INumericSpinButton> channel, volume, countoff;
    std::unique_ptr<ITextSpinButton> note;
    std::unique_ptr<ICheckBox> playback, record;
};

struct ConnectionsControls {
    std::unique_ptr<IMultiCellCanvas> page;
    std::unique_ptr<IStaticText> inputText, outputText;
    std::unique_ptr<IListBox> input, output;
};

struct MidiControls {
    std::unique_ptr<IMultiCellCanvas> page;
    std::unique_ptr<IGroupBox> thruBox, rangeBox;
    std::unique_ptr<IStaticText> channelText, velocityText, patchText;
    std::unique_ptr<INumericSpinButton> thruChannel, thruVelocity;
    std::unique_ptr<IListBox> patchLists;
    std::unique_ptr<IRadioButton> range0, range1;
    std::unique_ptr<IPushButton> add, edit, remove;
};

struct ColorsControls {
    std::unique_ptr<IMultiCellCanvas> page;
    std::unique_ptr<IGroupBox> columnBox, whichBox, spinBox;
    std::vector<std::unique_ptr<IRadioButton>> columns;  // GridColorSettings' pair order
    std::unique_ptr<IRadioButton> background, foreground;
    std::unique_ptr<INumericSpinButton> red, blue, green;
    std::unique_ptr<IStaticText> redText, blueText, greenText;
    std::unique_ptr<IColorWheel> wheel;
};

struct AutostartControls {
    std::unique_ptr<IMultiCellCanvas> page;
    std::unique_ptr<ICheckBox> mixer, bars, controllers, sysEx;
};

struct AudioControls {
    std::unique_ptr<IMultiCellCanvas> page;
    std::unique_ptr<IGroupBox> formatBox, rateBox, bitsBox;
    std::unique_ptr<IRadioButton> mono, stereo, rate11, rate22, rate44, bits8, bits16;
    std::unique_ptr<IStaticText> memoryText;
    std::unique_ptr<INumericSpinButton> memory;
};

struct AdvancedControls {
    std::unique_ptr<IMultiCellCanvas> page;
    std::unique_ptr<IStaticText> timerText, formatText, divisionText;
    std::unique_ptr<INumericSpinButton> timer;
    std::unique_ptr<ITextSpinButton> fileFormat, division;
};

struct SettingsControls {
    std::unique_ptr<IMultiCellCanvas> client;
    std::unique_ptr<INotebook> notebook;
    MetronomeControls metronome;
    ConnectionsControls connections;
    MidiControls midi;
    ColorsControls colors;
    AutostartControls autostart;
    AudioControls audio;
    AdvancedControls advanced;
    std::unique_ptr<ISetCanvas> buttons;
    std::unique_ptr<IPushButton> apply, cancel, help;

    // Builds the pages into the frame; `compact` for a screen of 800 pixels or less.
    SettingsControls(IFrameWindow& frame, bool compact);
    ~SettingsControls();

    // Values in and out. Colours are the colour page's business (SettingsColors.cpp).
    void show(const SettingsPagesStruct& pages);
    SettingsPagesStruct read(const SettingsPagesStruct& filled) const;
    void fillPatchLists(const std::vector<IString>& names);
    // Use Speakers: the wave file on, the MIDI click's spins off; else the other way.
    void applyMetronomeRule();
};

}  // namespace settings
