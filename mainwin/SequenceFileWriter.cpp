#include "mainwin/SequenceFileWriter.hpp"

#include <ostream>
#include <vector>

#include "mainwin/SequenceFileTexts.hpp"
#include "platform/base/FileReplacementStream.hpp"
#include "platform/base/IException.hpp"
#include "platform/base/IFileReplacement.hpp"
#include "sequence/ByteOrder.hpp"
#include "sequence/MidiTables.hpp"
#include "sequence/NoteNames.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "sequence/VarLen.hpp"

namespace {

bool isKeySignature(const CEvent& event) {
    return event.kind() == kKindMeta && event.byteAt(1) == kMetaKeySignature;
}

// The key shown replaces the key signature at tick 0, in its place (or goes in first when
// there is none); later key changes stay.
void replaceStartingKey(IMidiTrack& conductor, const IString& keyText) {
    const int key = keySignatureValue(keyText);
    if (key < -7 || key > 7) return;
    const int minor = keyText.str().find('-') != std::string::npos ? 1 : 0;
    ITrack::EventList& events = conductor.events();
    bool replaced = false;
    for (std::size_t position = 1;
         position <= events.numberOfElements() && events.elementAtPosition(position).time() == 0;) {
        CEvent& event = events.elementAtPosition(position);
        if (!isKeySignature(event)) {
            ++position;
        } else if (replaced) {
            events.removeAtPosition(position);  // a delta of 0: nothing after it moves
        } else {
            event.bytes().removeAll();
            for (int byte : {int{kMetaKeySignature}, 0x02, key, minor})
                event.bytes().addAsLast(static_cast<unsigned char>(byte));
            replaced = true;
            ++position;
        }
    }
    if (!replaced) conductor.insertKeySignature(key, minor);
    conductor.computeLength();
}

// Puts the texts after the key at the front and the System Exclusive messages at the end
// of track 1, and takes them out again when it goes, also when the write failed.
class ConductorAdditions {
  public:
    ConductorAdditions(IMidiTrack& conductor, const SequenceWriteInput& input)
        : m_track(conductor) {
        ITrack::EventList& events = m_track.events();
        m_front = events.isEmpty() || !isKeySignature(events.firstElement()) ? 1 : 2;
        addText(kMetaText, input.comments);
        addText(kMetaCopyright, input.copyright);
        const ISequence<CEvent>& messages = input.librarian ? *input.librarian : globalSysExList;
        for (CEvent message : messages) {
            message.setTime(0);
            events.addAsLast(message);
            ++m_appended;
        }
        m_track.computeLength();
    }
    ~ConductorAdditions() {
        ITrack::EventList& events = m_track.events();
        for (int i = 0; i < m_appended; ++i) events.removeLast();
        for (int i = 0; i < m_inserted; ++i) events.removeAtPosition(m_front);
        m_track.computeLength();
    }
    ConductorAdditions(const ConductorAdditions&) = delete;
    ConductorAdditions& operator=(const ConductorAdditions&) = delete;

  private:
    // Comments first, then copyright in front of them: the head reads key, copyright,
    // comments.
    void addText(unsigned char type, const IString& text) {
        if (text.isEmpty()) return;
        CEvent event;
        event.setKind(kKindMeta);
        event.bytes().addAsLast(type);
        CEvent::Bytes& bytes = event.bytes();
        appendVarLen(bytes, static_cast<unsigned>(text.length()));
        for (char c : text.str()) bytes.addAsLast(static_cast<unsigned char>(c));
        m_track.events().addAtPosition(m_front, event);
        ++m_inserted;
    }

    IMidiTrack& m_track;
    std::size_t m_front = 1;
    int m_inserted = 0;
    int m_appended = 0;
};

bool isNative(const MidiFileHeader& header) {
    return header.id == kNativeHeaderChunkId;
}

void writeHeader(std::ostream& out, const MidiFileHeader& header, int chunks) {
    out.write(isNative(header) ? kNativeHeaderChunkId : kMidiHeaderChunkId, 4);
    writeBigEndian32(out, 6);
    writeBigEndian16(out, header.format);
    writeBigEndian16(out, static_cast<unsigned short>(chunks));
    writeBigEndian16(out, header.division);
}

}  // namespace

bool writeSequenceFile(std::ostream& out, const SequenceWriteInput& input) {
    if (!input.tracks || input.tracks->isEmpty()) return false;
    ISequence<IMidiTrack*>& tracks = *input.tracks;
    const bool native = isNative(input.header) && input.audio;
    const std::size_t chunks = tracks.numberOfElements() + (native ? 1 : 0);
    if (chunks > 0xFFFF) return false;
    // Each chunk is coded in memory and its length counted there; the tracks' own length
    // fields are kept up to date by their edits.
    for (IMidiTrack* track : tracks)
        if (track->isAbsolute()) track->toDeltaTimes();
    IMidiTrack& conductor = *tracks.firstElement();
    replaceStartingKey(conductor, input.keyText);
    writeHeader(out, input.header, static_cast<int>(chunks));
    {
        ConductorAdditions additions(conductor, input);
        std::vector<unsigned char> store;  // one for all chunks: its pages are touched once
        for (IMidiTrack* track : tracks)
            if (track->write(out, store) != 0) return false;
    }
    if (native && input.audio->write(out) != 0) return false;
    out.flush();
    return static_cast<bool>(out);
}

SequenceStoreResult storeSequenceFile(const std::string& name, const SequenceWriteInput& input) {
    SequenceStoreResult result;
    bool written = false;
    try {
        // Coded straight into the new file; the old one is replaced only once it is whole.
        IFileReplacement file(name);
        FileReplacementStream out(file);
        written = writeSequenceFile(out, input);
        if (written) file.commit();
    } catch (const IException&) {
        written = false;
    }
    if (!written) {
        result.code = -1;
        result.message = IString(kCantSaveText) + IString(name);
    }
    return result;
}
