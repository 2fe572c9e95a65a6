#pragma once
// The librarian's messages: numbered, described, edited, read from and written to .syx
// files and handed to sequence files. Plain data; the librarian window shows it. GUI thread.

#include <string>
#include <vector>

#include "platform/base/ISequence.hpp"
#include "sequence/CEvent.hpp"
#include "views/SysExBytes.hpp"

struct SysExMessageStruct {
    int number = 0;
    std::string description;
    SysExBytes bytes;
};

class SysExLibrary {
  public:
    const std::vector<SysExMessageStruct>& messages() const { return m_messages; }
    std::size_t size() const { return m_messages.size(); }
    int messageCount() const { return m_messageCount; }
    bool modified() const { return m_modified; }
    void setModified() { m_modified = true; }
    void markSaved() { m_modified = false; }

    // Edits; each sets the modified flag.
    void addMessage();
    // A position outside the list deletes nothing but still renumbers and sets the flag.
    void deleteAt(std::size_t index);
    void setMessage(std::size_t index, const SysExBytes& bytes, const std::string& description);

    void clearMessages();
    // A checked file's messages: they replace the bytes of the messages there, in order,
    // and the rest are appended. The flag becomes clear.
    void takeFileMessages(const std::vector<SysExBytes>& fileMessages);
    // What Save writes, in order, messages without bytes as nothing; false and the first
    // message that is not whole (its number in badNumber) when one is.
    bool fileMessages(std::vector<SysExBytes>& out, int& badNumber) const;

    // The events a sequence file gets at tick 0 of track 1, in order: per message with
    // bytes, with descriptions the FF 7F "SYSX" event, then the message itself bare.
    ILinkedSequence<CEvent> toEvents(bool withDescriptions) const;
    // Consumes a sequence file's System Exclusive list from its head into messages; the
    // flag becomes clear.
    void loadFromTrack(ILinkedSequence<CEvent>& list);

  private:
    void renumber();

    std::vector<SysExMessageStruct> m_messages;
    int m_messageCount = 0;
    bool m_modified = false;
};

// The description of a "SYSX" meta event whose length field matches its bytes; false for
// any other event.
bool sysExDescriptionOf(const CEvent& event, std::string& description);
