#pragma once
// The program's wrapper of the real-time MIDI subsystem: it reads the class and instance
// lists, enables the "MPU" hardware instances, pairs each with an application instance
// of its own linked both ways, keeps a stop instance for waking blocked retrieves,
// selects the input and output ports and hands out the subsystem's millisecond clock.
//
// Threads: bring-up, selection and shut-down run on the GUI thread. The engine's and
// the windows' worker threads read the handles and the clock, and step recording's
// receive thread creates, links and unlinks instances of its own. The slots are filled
// during bring-up, before those threads exist, and are only read afterwards.

#include "platform/base/IString.hpp"
#include "platform/rtmidi/RtMidiMessage.hpp"
#include "platform/rtmidi/RtMidiRecords.hpp"
#include "sequence/TrackMidiPorts.hpp"

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

class RtMidiClock;

class IRealTimeMidi final : public TrackMidiPorts {
  public:
    static constexpr int slotCount = 8;

    // Both non-zero: slot 0 takes them and no lists are read (a fixed pair for tests).
    IRealTimeMidi(RtMidiHandle applicationInstance, RtMidiHandle hardwareInstance);
    ~IRealTimeMidi();
    IRealTimeMidi(const IRealTimeMidi&) = delete;
    IRealTimeMidi& operator=(const IRealTimeMidi&) = delete;

    // Lists.
    int queryClasses();
    int queryInstances();

    // Bring-up, in this order, and its undoing.
    int enableHardware();
    int createApplicationInstances();
    int startTimer();
    int linkInstances();
    int selectInput(const IString& name);
    int selectOutput(const IString& name);
    int unlinkInstances();
    int disableInstances();
    int stopTimer();

    // One more application instance (step recording's own).
    int createApplicationInstance(RtMidiHandle& instance);
    // The result goes to lastResult() only.
    void link(RtMidiHandle source, RtMidiHandle target);
    void unlink(RtMidiHandle source, RtMidiHandle target);

    // Instances handed out; any thread.
    RtMidiHandle outputInstance() const override { return m_outputInstance.load(); }
    RtMidiHandle inputInstance() const { return m_inputInstance.load(); }
    RtMidiHandle stopInstance() const { return m_stopInstance; }
    // Application instance of port 0-7; 0 (no instance) for any other port.
    RtMidiHandle applicationInstanceAt(int port) const override;
    // The hardware instance paired with `application`, or -1.
    long hardwareInstanceFor(RtMidiHandle application) const;
    int hardwareInstanceCount() const;
    std::uint32_t currentTime() const;

    int instanceNames(char* buffer, int size) const;
    int versionText(IString& out);

    // Further small members.
    int applicationInstanceCount() const;
    RtMidiHandle hardwareInstanceAt(int slot) const;
    RtMidiHandle instanceAt(int index) const;  // the instance list, 0-based
    int timedWait(std::uint32_t milliseconds);
    int enable(RtMidiHandle instance, std::uint32_t flags);
    static int fourteenBitValue(std::uint8_t mostSignificant, std::uint8_t leastSignificant);

    int lastResult() const { return m_lastResult.load(); }
    int classCount() const { return m_classCount; }
    int instanceCount() const { return m_instanceCount; }

    // Seconds since local midnight, 0-86399; tests put a fixed clock here.
    using TimeOfDaySource = int (*)();
    static void setTimeOfDaySource(TimeOfDaySource source);

  private:
    int select(const IString& name, std::atomic<RtMidiHandle>& selection) const;
    const RtMidiInstanceRecord* recordOf(RtMidiHandle handle) const;
    RtMidiHandle applicationClass() const;
    int createNamed(RtMidiHandle classHandle, const char* prefix, int width, int& number,
                    RtMidiHandle& instance);
    int store(int result);

    std::atomic<int> m_lastResult{0};  // written by any caller's thread
    std::vector<RtMidiClassRecord> m_classes;
    std::vector<RtMidiInstanceRecord> m_instances;
    std::array<RtMidiHandle, slotCount> m_hardware{};
    std::atomic<RtMidiHandle> m_inputInstance{0};   // set on the GUI thread, read by workers
    std::atomic<RtMidiHandle> m_outputInstance{0};  // set on the GUI thread, read by workers
    std::array<RtMidiHandle, slotCount> m_application{};
    RtMidiHandle m_stopInstance = 0;
    const RtMidiClock* m_clock = nullptr;
    int m_classCount = 0;
    int m_instanceCount = 0;
    std::uint32_t m_linkFlags = 0;
    int m_setupResult = 0;
};
