// What the drum-map editor's buttons and in-place edits do.

#include "engine/wrapper/IRealTimeMidi.hpp"
#include "engine/wrapper/RealTimeMidiCalls.hpp"
#include "platform/profile/IProfile.hpp"
#include "platform/ui/IContainerColumn.hpp"
#include "platform/ui/IContainerControl.hpp"
#include "platform/ui/IEntryField.hpp"
#include "platform/ui/IListBox.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "sequence/ProgramIdentity.hpp"
#include "settings/DrumMapKeys.hpp"
#include "settings/DrumMapTexts.hpp"
#include "settings/IDrumMapper.hpp"
#include "settings/IDrumObject.hpp"
#include "settings/SettingsTexts.hpp"

using namespace settings;

// Shared by the error paths and by the notices after a delete or a new default, so all of them
// appear with an OK button and the error icon.
void IDrumMapper::message(const IString& text) {
    IMessageBox box(this);
    box.show(text, IMessageBox::okButton | IMessageBox::errorIcon | IMessageBox::moveable);
}

// Anything but Yes counts as a refusal, so a box closed in some other way leaves things as they
// are.
bool IDrumMapper::ask(const IString& text) {
    IMessageBox box(this);
    return box.show(text, IMessageBox::yesNoButton | IMessageBox::queryIcon |
                              IMessageBox::moveable) == IMessageBox::yes;
}

// The callers return right after this, before closeList() and before any change to the list box,
// so a failed write leaves the open records on screen for another try.
void IDrumMapper::writeFailed(const IString& reason) {
    message(IString(kWriteFailedText) + reason);
}

// An empty string stands for "nothing selected", which is what editList() and setDefaultList()
// test for. deleteList() asks the list box itself because it needs the index as well as the text.
IString IDrumMapper::selectedList() const {
    const long selected = m_lists->selection();
    return selected == IListBox::notFound ? IString() : m_lists->itemText(std::size_t(selected));
}

// Replaces the whole content of the container. Updates are off while the records are swapped, so
// the control need not repaint for each one. The new objects are handed to the container and are
// removed later through deleteAllObjects().
void IDrumMapper::showRecords(const std::vector<DrumRecordStruct>& records) {
    m_container->disableUpdate();
    m_container->deleteAllObjects();
    for (const DrumRecordStruct& record : records) m_container->addObject(new IDrumObject(record));
    m_container->enableUpdate();
}

// The common end of a cancel, a successful save and a successful delete. It brings model and
// controls back to "no list open" together; saveList() relies on that state to ignore a save when
// nothing is being edited.
void IDrumMapper::closeList() {
    m_model.close();
    m_editArea->disable();
    m_container->deleteAllObjects();
    m_name->setText("");
    m_name->disableDataUpdate();
}

// Unlike editList(), this leaves the name field writable, since a new list gets its name from what
// is typed there before the save.
void IDrumMapper::newList() {
    showRecords(newDrumRecords());
    m_name->enableDataUpdate();
    m_name->setText("");
    m_name->setFocus();
    m_model.openNew();
    m_editArea->enable();
}

void IDrumMapper::editList() {
    const IString list = selectedList();
    if (list.isEmpty()) return message(kNothingSelectedText);
    showRecords(drumRecordsOf(*m_drums, list));
    m_name->setText(list);
    // The name of an existing list is read-only while it is edited, so a save goes back to the
    // same list instead of making a renamed copy.
    m_name->disableDataUpdate();
    m_model.openExisting(list);
    m_editArea->enable();
}

void IDrumMapper::deleteList() {
    const long selected = m_lists->selection();
    if (selected == IListBox::notFound) return message(kNothingSelectedText);
    DrumMapModel::DeleteResult result;
    try {
        // The question is passed as a callback, so the model decides whether it is asked at all; a
        // protected list comes back as its own result.
        result = m_model.remove(*m_drums, m_lists->itemText(std::size_t(selected)),
                                [this] { return ask(kDeleteDrumListQuestion); });
    } catch (const IAccessError& failure) {
        return writeFailed(failure.text());
    }
    if (result == DrumMapModel::DeleteResult::protectedList)
        return message(kCannotDeleteDrumListText);
    if (result == DrumMapModel::DeleteResult::declined) return;
    m_lists->remove(std::size_t(selected));
    message(kDrumListRemovedText);
    closeList();
}

void IDrumMapper::setDefaultList() {
    const IString list = selectedList();
    if (list.isEmpty()) return message(kNothingSelectedText);
    // Opening SEQUENCE.INI and changing it both lie inside the try, so an IAccessError from either
    // step is reported, and the confirmation below appears only if neither threw.
    try {
        IProfile sequenceIni(kSettingsProfileName);
        DrumMapModel::makeDefault(sequenceIni, list);
    } catch (const IAccessError& failure) {
        return writeFailed(failure.text());
    }
    message(list + kNowDefaultText);
}

void IDrumMapper::saveList() {
    if (m_model.state() == DrumMapModel::OpenState::none) return;
    std::vector<DrumRecordStruct> records;
    for (unsigned long i = 0; i < m_container->objectCount(); ++i)
        if (IDrumObject* record = recordAt(i)) records.push_back(record->record());
    const IString name = m_name->text();
    const bool isNew = m_model.state() == DrumMapModel::OpenState::newList;
    // Taken before the save, because afterwards the profile holds the name in either case and a
    // new list could no longer be told from an overwritten one.
    const bool listed = m_drums->containsApplication(name);
    std::size_t bad = 0;
    DrumMapModel::SaveResult result;
    try {
        result = m_model.save(
            *m_drums, name, records, [this] { return ask(kDrumListExistsQuestion); }, &bad);
    } catch (const IAccessError& failure) {
        return writeFailed(failure.text());
    }
    switch (result) {
        case DrumMapModel::SaveResult::nameMissing:
            message(kDrumListNameMissingText);
            m_name->setFocus();
            return;
        case DrumMapModel::SaveResult::keyMissing:
        case DrumMapModel::SaveResult::keyNotNumeric:
        case DrumMapModel::SaveResult::keyOutOfRange:
            message(result == DrumMapModel::SaveResult::keyMissing      ? kDrumKeyMissingText
                    : result == DrumMapModel::SaveResult::keyNotNumeric ? kKeyNotNumericText
                                                                        : kKeyRangeText);
            // The index counts entries of the records vector. It matches the position in the
            // container because showRecords() fills that with IDrumObjects, so the loop above
            // skips none of them.
            m_container->editObject(recordAt(bad), m_keyColumn.get());
            return;
        case DrumMapModel::SaveResult::declined:
            return;
        case DrumMapModel::SaveResult::saved:
            break;
    }
    // A new list that overwrote an existing application gets no second line in the list box.
    if (isNew && !listed) m_lists->addAsLast(name);
    closeList();
}

void IDrumMapper::cancelList() {
    closeList();
}

void IDrumMapper::editRecord() {
    if (IContainerObject* record = m_container->cursoredObject())
        m_container->editObject(record, m_nameColumn.get());
}

void IDrumMapper::transmitKey() {
    auto* record = dynamic_cast<IDrumObject*>(m_container->cursoredObject());
    // The key is free text, so it is checked before asInt() and the narrowing to one byte. An
    // unusable key just sends nothing; the messages about it come from endKeyEdit() and
    // saveList().
    if (!record || !m_wrapper || checkDrumKey(record->key) != DrumKeyCheck::valid) return;
    const auto key = static_cast<std::uint8_t>(record->key.asInt());
    const RtMidiHandle output = m_wrapper->outputInstance();
    MidiMessageStruct on;
    on.instance = output;
    on.status = kTransmitNoteOn;
    on.data1 = key;
    on.data2 = kTransmitVelocity;
    rtmidiSend(&on, 1);
    // Left on, a drum such as a long whistle would sound until the synth gives up. Timed
    // from a reading after the note-on went out, so the two are never closer than the gap.
    MidiMessageStruct off = on;
    // The copy keeps the output instance and the key, so the note-off reaches the same drum; time,
    // status and velocity are what differ.
    off.time = static_cast<std::int32_t>(m_wrapper->currentTime() + kTransmitOffMs);
    off.status = kTransmitNoteOff;
    off.data2 = 0;
    rtmidiSend(&off, 1);
}

void IDrumMapper::endKeyEdit(IContainerObject* object) {
    auto* record = dynamic_cast<IDrumObject*>(object);
    if (!record) return;
    switch (checkDrumKey(record->key)) {
        case DrumKeyCheck::empty:
            // An empty key is accepted while editing, so a record can be left half filled in.
            // saveList() reports it later as keyMissing.
            return;
        case DrumKeyCheck::notNumeric:
            message(kKeyNotNumericText);
            // The same cell is opened again once the message is closed, so the user corrects the
            // key where it was typed.
            m_container->editObject(record, m_keyColumn.get());
            return;
        case DrumKeyCheck::outOfRange:
            message(kKeyRangeText);
            m_container->editObject(record, m_keyColumn.get());
            return;
        case DrumKeyCheck::valid:
            record->keyName = drumKeyName(record->key);
            // keyName was written straight into the record, so the container has to be told to
            // draw it again.
            m_container->refreshObjects();
            return;
    }
}
