#pragma once
// Stand-ins for the engine's senders, notifier and playback sources, recording what they get.

#include <cstdint>
#include <vector>

#include "engine/core/IAudioCommandSink.hpp"
#include "engine/core/IEngineNotifier.hpp"
#include "engine/core/IMidiSender.hpp"
#include "sequence/IPlaybackSource.hpp"
#include "sequence/MidiMessageStruct.hpp"

inline MidiMessageStruct makeMessage(std::int32_t time, std::uint8_t status, std::uint8_t data1 = 0,
                                     std::uint8_t data2 = 0, std::int32_t track = 0,
                                     std::uint32_t instance = 0) {
    MidiMessageStruct message;
    message.instance = instance;
    message.time = time;
    message.track = track;
    message.status = status;
    message.data1 = data1;
    message.data2 = data2;
    return message;
}

// A tempo message of a playback list: data bytes 1-3 the tempo, most significant first.
inline MidiMessageStruct makeTempo(std::int32_t time, int tempo) {
    MidiMessageStruct message = makeMessage(time, 0x51, static_cast<std::uint8_t>(tempo >> 16),
                                            static_cast<std::uint8_t>(tempo >> 8));
    message.data3 = static_cast<std::uint8_t>(tempo);
    return message;
}

// Sends at once go to `sent`; those handed ahead to `ahead` with their due times. A
// withdrawal cuts at the time asked for, or at `cutAt` when that is set and later.
class RecordingSender : public IMidiSender {
  public:
    struct Ahead {
        MidiMessageStruct message;
        std::int64_t dueNs = 0;
        bool withdrawable = false;
    };
    void send(const MidiMessageStruct* messages, int count) override {
        sendSizes.push_back(count);
        for (int i = 0; i < count; ++i) sent.push_back(messages[i]);
    }
    void sendAt(const MidiMessageStruct* messages, const std::int64_t* dueNs, int count,
                bool withdrawable) override {
        sendSizes.push_back(count);
        for (int i = 0; i < count; ++i) ahead.push_back({messages[i], dueNs[i], withdrawable});
    }
    std::int64_t withdraw(std::int64_t fromNs) override {
        const std::int64_t cut = cutAt > fromNs ? cutAt : fromNs;
        withdrawals.push_back(cut);
        return cut;
    }
    std::vector<int> sendSizes;
    std::vector<MidiMessageStruct> sent;
    std::vector<Ahead> ahead;
    std::vector<std::int64_t> withdrawals;
    std::int64_t cutAt = 0;
};

class RecordingNotifier : public IEngineNotifier {
  public:
    void post(int commandId) override { posted.push_back(commandId); }
    int count(int commandId) const {
        int n = 0;
        for (int id : posted) n += id == commandId;
        return n;
    }
    std::vector<int> posted;
};

class FakeAudio : public IAudioCommandSink {
  public:
    void execute(const MidiMessageStruct& command) override { executed.push_back(command); }
    void executeAt(const MidiMessageStruct& command, std::int64_t dueNs) override {
        executed.push_back(command);
        executedAtNs.push_back(dueNs);
    }
    bool anyWavePlaying() override { return playing; }
    std::vector<MidiMessageStruct> executed;
    std::vector<std::int64_t> executedAtNs;  // of those handed over ahead
    bool playing = false;
};

// A playback list of absolute times.
class FakeTrack : public IPlaybackSource {
  public:
    explicit FakeTrack(std::vector<MidiMessageStruct> messages, bool recordTrack = false)
        : m_messages(std::move(messages)), m_recordTrack(recordTrack) {}
    bool peekMessage(MidiMessageStruct& message) override {
        if (m_next >= m_messages.size()) return false;
        message = m_messages[m_next];
        return true;
    }
    void skipMessage() override { ++m_next; }
    bool isRecordTrack() const override { return m_recordTrack; }
    std::size_t remaining() const { return m_messages.size() - m_next; }

  private:
    std::vector<MidiMessageStruct> m_messages;
    std::size_t m_next = 0;
    bool m_recordTrack;
};
