/*
 * Keeps the librarian's list of messages and converts it to and from raw .syx messages and
 * sequence events. Edits set the modified flag, while clearing and both kinds of loading reset it.
 * Writing out skips entries without bytes. Numbers run from 1 in list order and m_messageCount
 * holds the last one given, so a change to the list must keep both in step.
 */
#include "views/SysExLibrary.hpp"

#include <cstring>

#include "sequence/ProgramMetaEvents.hpp"
#include "sequence/VarLen.hpp"

namespace {

constexpr std::size_t kTagLength = sizeof kSysExDescriptionTag - 1;

// Builds the meta type, a variable-length count, the tag and the text. The count covers tag and
// text, which sysExDescriptionOf checks on reading.
CEvent descriptionEvent(const std::string& description) {
    CEvent event;
    event.setKind(kKindMeta);
    CEvent::Bytes& bytes = event.bytes();
    bytes.addAsLast(kMetaSequencerSpecific);
    appendVarLen(bytes, static_cast<unsigned>(description.size() + kTagLength));
    for (char c : std::string(kSysExDescriptionTag) + description)
        bytes.addAsLast(static_cast<unsigned char>(c));
    return event;
}

CEvent messageEvent(const SysExBytes& message) {
    CEvent event;
    event.setKind(kKindSysExF0);
    event.bytes().addAsLast(message.data(), message.size());
    return event;
}

SysExBytes bytesOf(const CEvent& event) {
    SysExBytes bytes;
    bytes.reserve(event.numberOfBytes());
    for (unsigned char byte : event.bytes()) bytes.push_back(byte);
    return bytes;
}

// The length field's value, or -1 when it is cut short.
long metaLength(const CEvent& event) {
    // Byte positions count from 1 and byte 1 is the meta type, so the length field starts at 2.
    // Each byte adds seven bits: 81 00 gives 1, then 1 * 128 + 0 = 128.
    const std::size_t data = event.metaDataPosition();
    if (data == 0) return -1;
    long length = 0;
    for (std::size_t i = 2; i < data; ++i) length = (length << 7) | (event.byteAt(i) & 0x7F);
    return length;
}

}  // namespace

bool sysExDescriptionOf(const CEvent& event, std::string& description) {
    if (!hasProgramTag(event, kSysExDescriptionTag)) return false;
    const std::size_t data = event.metaDataPosition();
    const long length = metaLength(event);
    // A length of -1 must fail the signed comparison before the cast to unsigned. data - 1 bytes
    // precede the data: with 10 bytes in all and data at 3, the length must be 8.
    if (length < long(kTagLength) || std::size_t(length) != event.numberOfBytes() - (data - 1))
        return false;
    description.clear();
    for (std::size_t i = data + kTagLength; i <= event.numberOfBytes(); ++i)
        description += static_cast<char>(event.byteAt(i));
    return true;
}

void SysExLibrary::addMessage() {
    SysExMessageStruct message;
    message.number = ++m_messageCount;
    m_messages.push_back(std::move(message));
    m_modified = true;
}

void SysExLibrary::deleteAt(std::size_t index) {
    if (index < m_messages.size()) m_messages.erase(m_messages.begin() + long(index));
    // Deleting the second of 1, 2, 3 leaves 1, 2, and the next added message becomes 3.
    renumber();
    m_modified = true;
}

void SysExLibrary::setMessage(std::size_t index, const SysExBytes& bytes,
                              const std::string& description) {
    // An outside position changes nothing, not even the flag. Bytes are stored unchecked;
    // fileMessages tests them later.
    if (index >= m_messages.size()) return;
    m_messages[index].bytes = bytes;
    m_messages[index].description = description;
    m_modified = true;
}

void SysExLibrary::clearMessages() {
    m_messages.clear();
    m_messageCount = 0;
    m_modified = false;
}

void SysExLibrary::renumber() {
    int number = 0;
    for (SysExMessageStruct& message : m_messages) message.number = ++number;
    m_messageCount = number;
}

// With three messages held, a file of two replaces the bytes of the first two and leaves the
// third; a file of five appends numbers 4 and 5. Replaced messages keep their number and
// description.
void SysExLibrary::takeFileMessages(const std::vector<SysExBytes>& fileMessages) {
    std::size_t next = 0;
    for (SysExMessageStruct& message : m_messages) {
        if (next == fileMessages.size()) break;
        message.bytes = fileMessages[next++];
    }
    for (; next < fileMessages.size(); ++next) {
        SysExMessageStruct message;
        message.number = ++m_messageCount;
        message.bytes = fileMessages[next];
        m_messages.push_back(std::move(message));
    }
    m_modified = false;
}

bool SysExLibrary::fileMessages(std::vector<SysExBytes>& out, int& badNumber) const {
    out.clear();
    for (const SysExMessageStruct& message : m_messages) {
        if (message.bytes.empty()) continue;
        if (!isWholeSysEx(message.bytes)) {
            badNumber = message.number;
            // Drops the messages gathered so far, so a refusal leaves no partial list.
            out.clear();
            return false;
        }
        out.push_back(message.bytes);
    }
    return true;
}

ILinkedSequence<CEvent> SysExLibrary::toEvents(bool withDescriptions) const {
    ILinkedSequence<CEvent> events;
    for (const SysExMessageStruct& message : m_messages) {
        if (message.bytes.empty()) continue;
        // Also added for an empty description, as the tag with no text.
        if (withDescriptions) events.addAsLast(descriptionEvent(message.description));
        events.addAsLast(messageEvent(message.bytes));
    }
    return events;
}

void SysExLibrary::loadFromTrack(ILinkedSequence<CEvent>& list) {
    const std::size_t existing = m_messages.size();
    std::size_t replaced = 0;
    while (!list.isEmpty()) {
        std::string description;
        bool described = false;
        if (list.firstElement().kind() == kKindMeta) {
            described = sysExDescriptionOf(list.firstElement(), description);
            list.removeFirst();
            if (list.isEmpty()) break;
            // Of several meta events in a row, only the last can describe the message after it.
            if (list.firstElement().kind() == kKindMeta) continue;
        }
        const SysExBytes bytes = bytesOf(list.firstElement());
        list.removeFirst();
        if (replaced < existing) {
            SysExMessageStruct& message = m_messages[replaced++];
            message.bytes = bytes;
            // Without a valid description event the replaced message keeps the description it had.
            if (described) message.description = description;
        } else {
            m_messages.push_back({++m_messageCount, description, bytes});
        }
    }
    m_modified = false;
}
