// The texts that the event list and the scrap viewer show for one event.

#include "sequence/CEvent.hpp"
#include "sequence/NoteNames.hpp"

namespace {

struct MetaTypeTextStruct {
    unsigned char type;
    const char* text;
};

const MetaTypeTextStruct kMetaTypeTexts[] = {
    {0x00, "Sequence number"},
    {0x01, "Text"},
    {0x02, "Copyright"},
    {0x03, "Sequence/track name"},
    {0x04, "Instrument name"},
    {0x05, "Lyric"},
    {0x06, "Marker"},
    {0x07, "Cue point"},
    {0x20, "MIDI channel prefix"},
    {0x2F, "End of track"},
    {0x51, "Tempo change"},
    {0x54, "SMPTE offset"},
    {0x58, "Time signature"},
    {0x59, "Key signature"},
    {0x7F, "Sequencer-specific"},
};

// Searches the table in turn, so its order is free and the types may have gaps.
const char* metaTypeText(unsigned char type) {
    for (const MetaTypeTextStruct& entry : kMetaTypeTexts)
        if (entry.type == type) return entry.text;
    return "Unknown meta event";
}

// Channel messages by the status's high nibble, 0x8 to 0xE; a note-on of velocity 0 is a
// note-off.
const char* const kChannelTypeTexts[7] = {
    "Note Off", "Note On", "Aftertouch", "Controller", "Program", "Channel pressure", "Pitchbend"};

// Both ends are inclusive and 1-based, and each byte brings its own trailing space: 90 3C gives
// "0x90 0x3C ". Nothing is appended when from lies beyond to.
void appendHex(const CEvent& event, std::size_t from, std::size_t to, IString& dataText) {
    for (std::size_t position = from; position <= to; ++position)
        dataText += "0x" + hexText(event.byteAt(position)) + " ";
}

const char* channelTypeText(const CEvent& event) {
    const int type = event.byteAt(1) >> 4;
    // Keeps the table index below within 0 to 6; data bytes (under 0x80) and system statuses (0xF0
    // up) stop here.
    if (type < 0x8 || type > 0xE) return "Unknown event";
    // byteAt() gives 0 for a missing byte, so a note on cut short before its velocity is also
    // named a note off.
    if (type == 0x9 && event.byteAt(3) == 0) return kChannelTypeTexts[0];
    return kChannelTypeTexts[type - 0x8];
}

void describeChannel(const CEvent& event, IString& typeText, IString& channelText,
                     IString& dataText) {
    // Channels are stored as 0-15 and shown as 1-16: status 0x95 shows 6.
    channelText = IString((event.byteAt(1) & 0x0F) + 1);
    typeText = channelTypeText(event);
    if (event.numberOfBytes() < 2) return;
    const int type = event.byteAt(1) >> 4;
    const bool note = type == 0x8 || type == 0x9;
    // The status byte is listed too. For 90 3C 40 the text is "0x90 ", the name of note 60, then
    // "0x40 ".
    for (std::size_t position = 1; position <= event.numberOfBytes(); ++position) {
        if (note && position == 2)
            dataText += noteName(event.byteAt(2)) + " ";
        else
            appendHex(event, position, position, dataText);
    }
}

void describeMeta(const CEvent& event, IString& typeText, IString& dataText) {
    const unsigned char type = event.byteAt(1);
    typeText = metaTypeText(type);
    if (event.numberOfBytes() < 2) return;
    if (type <= 0x05) {
        // Texts longer than 127 characters have a length field of two bytes or more.
        const std::size_t from = event.metaDataPosition();
        // Position 0 means the length field never ended, so there is no telling where the text
        // starts.
        if (from == 0) return;
        // Runs to the event's last byte and does not consult the stored length. An empty text
        // starts one past the end, so nothing is appended.
        for (std::size_t position = from; position <= event.numberOfBytes(); ++position)
            dataText += static_cast<char>(event.byteAt(position));
    } else {
        appendHex(event, 1, event.numberOfBytes(), dataText);
    }
}

}  // namespace

IString hexText(unsigned char byte) {
    return IString::format("%02X", byte);
}

// Sets time and count for every kind, then lets the kind fill in the rest. Only channel messages
// set channelText, and an unlisted kind leaves type, channel and data as the caller passed them,
// so a caller reusing its strings for several rows must empty them first.
void CEvent::describe(int, IString& timeText, IString& countText, IString& typeText,
                      IString& channelText, IString& dataText) const {
    timeText = IString(static_cast<unsigned>(m_time));
    countText = IString(static_cast<unsigned long>(numberOfBytes()));
    switch (m_kind) {
        case kKindChannel:
            describeChannel(*this, typeText, channelText, dataText);
            break;
        case kKindMeta:
            describeMeta(*this, typeText, dataText);
            break;
        case kKindSysExF0:
        case kKindSysExF7:
            // The message's length: the bytes after the status byte, in either stored form.
            if (numberOfBytes() >= 2) {
                // Replaces the count set above: a stored event of 6 bytes shows 5, while the data
                // text still lists all 6.
                countText = IString(static_cast<unsigned long>(numberOfBytes() - 1));
                appendHex(*this, 1, numberOfBytes(), dataText);
            }
            break;
        default:
            break;
    }
}
