#pragma once
// The audio commands of the audio track's playback list, carried out on the waves of its
// slot table: 'P' plays a slot from its start, 'S' stops it, 'V' sets its volume, 'L' and
// 'R' switch loop and reverse (both channels follow the left one); other letters do
// nothing. Timer thread; the table's slots change only while the engine is parked.

#include "engine/core/IAudioCommandSink.hpp"

class WaveSlotTable;
class IWaveSound;

class WaveSlotAudioSink : public IAudioCommandSink {
  public:
    explicit WaveSlotAudioSink(WaveSlotTable* slots = nullptr) : m_slots(slots) {}
    void setSlots(WaveSlotTable* slots) { m_slots = slots; }

    void execute(const MidiMessageStruct& command) override;
    // Plays, stops and volumes start on the frame of dueNs; loop and reverse change at once.
    void executeAt(const MidiMessageStruct& command, std::int64_t dueNs) override;
    bool anyWavePlaying() override;
    // Stops both voices of every loaded wave (stop and pause).
    void stopAll();

  private:
    static bool usable(const IWaveSound* sound);
    WaveSlotTable* m_slots;
};
