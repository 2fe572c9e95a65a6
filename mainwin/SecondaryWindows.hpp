#pragma once
// The windows of other issues that the main window keeps (comments, track edit, mixer,
// bars, controllers, System Exclusive librarian, audio track window). Each issue registers
// a factory for its window here; the main window only calls the small interfaces below.
// A kind without a factory stays null: the start-up and Autostart skip it and its button
// and menu item stay disabled. GUI thread only.

#include <functional>
#include <memory>

#include "platform/base/ISequence.hpp"
#include "platform/base/IString.hpp"
#include "platform/ui/IColor.hpp"
#include "platform/ui/IRectangle.hpp"

class CEvent;
class IAudioTrack;
class ICellGrid;
class IFrameWindow;
class IMidiTimerServices;
class IMidiTrack;
class IRealTimeMidi;
class ITransportUsers;
class IWindow;
struct GridColorSettings;
class IEventListsPart;
struct ISoundControl;

enum class SecondaryWindowKind { comments, trackEdit, mixer, bars, controllers, sysEx, audioTrack };
inline constexpr int kSecondaryWindowKinds = 7;

// What the main window hands a window's constructor; each factory takes what it needs.
struct SecondaryWindowContext {
    IWindow* owner = nullptr;  // the main window
    IRealTimeMidi* wrapper = nullptr;
    IMidiTimerServices* transport = nullptr;  // null while MIDI is off
    ISequence<IMidiTrack*>* sequence = nullptr;
    int* modified = nullptr;
    int screenWidth = 0;
    ICellGrid* trackGrid = nullptr;
    IAudioTrack* audioTrack = nullptr;
    IRectangle mixerRectangle;
    GridColorSettings* colors = nullptr;
    IEventListsPart* eventLists = nullptr;      // the main window's open event lists; may be none
    ISoundControl* soundControl = nullptr;      // the audio library's control block
    ITransportUsers* transportUsers = nullptr;  // the main window
};

// The part every kept window has.
class ISecondaryWindow {
  public:
    virtual ~ISecondaryWindow() = default;
    virtual IFrameWindow& frame() = 0;
    // The main window replaced its tracks (new sequence, file read, conversion): a window
    // holding a track pointer lets it go here.
    virtual void sequenceReplaced() {}
};

class IMixerWindowPart : public ISecondaryWindow {
  public:
    virtual void updateVolumeList() = 0;
};
class IBarsWindowPart : public ISecondaryWindow {
  public:
    virtual void refresh() = 0;
};
class ISysExWindowPart : public ISecondaryWindow {
  public:
    virtual void clearMessages() = 0;
    // The librarian's own changes, which the save question asks about as well; a save
    // writes the messages it gives (false: the list read is written back), then calls
    // markSaved. native: the file is the program's own.
    virtual bool isModified() const { return false; }
    virtual void markSaved() {}
    virtual bool messagesToSave(ILinkedSequence<CEvent>& messages, bool native) const {
        return false;
    }
    // A file read held System Exclusive messages: the librarian lists them (after
    // clearMessages) and sendAll sends them when the user says so.
    virtual void loadFromTrack(ILinkedSequence<CEvent>& sysExList) {}
    virtual void sendAll() {}
};
class ITrackEditWindowPart : public ISecondaryWindow {
  public:
    virtual void setColors(const IColor& background, const IColor& foreground) = 0;
    virtual void setRangeType(int range, const IString& patchType) = 0;
    // Fills the window from a row of the track grid (the row's double click) before the
    // main window shows it.
    virtual void setParams(int row, int column) = 0;
    // Apply, Cancel and the immediate channel and port changes follow the main window's
    // editing controls: off while the transport plays or records.
    virtual void setEditingEnabled(bool enabled) = 0;
};
class IAudioTrackWindowPart : public ISecondaryWindow {
  public:
    virtual void clearAudioTrack() = 0;
    // After a native file's audio chunk was read into the audio track.
    virtual void loadAudioEvents() {}
    // True while the transport plays or records: the window refuses changes to the track.
    virtual void setBusy(bool busy) {}
};

class SecondaryWindowRegistry {
  public:
    // Builds the window with its initializePart run; the caller shows it.
    using Factory = std::function<std::unique_ptr<ISecondaryWindow>(const SecondaryWindowContext&)>;

    static void registerFactory(SecondaryWindowKind kind, Factory factory);
    static void unregisterFactory(SecondaryWindowKind kind);
    static bool isRegistered(SecondaryWindowKind kind);
    // Null when no factory is registered for the kind.
    static std::unique_ptr<ISecondaryWindow> create(SecondaryWindowKind kind,
                                                    const SecondaryWindowContext& context);
};

// The event lists the main window has open: each Event List command makes a new one, and
// the one keeper of them lives as long as the main window and hears what happens to the
// tracks. A null track stands for every track.
class IEventListsPart {
  public:
    virtual ~IEventListsPart() = default;
    // Before the tracks are deleted (New, a file read, a conversion): every list closes.
    virtual void sequenceReplaced() = 0;
    // Before the track is deleted: its lists close.
    virtual void trackDeleted(const IMidiTrack* track) = 0;
    // Around a command that changes the track's events: its lists stop loading, then
    // load again.
    virtual void trackAboutToChange(const IMidiTrack* track) = 0;
    virtual void trackChanged(const IMidiTrack* track) = 0;
    // True while the transport plays or records.
    virtual void setBusy(bool busy) = 0;
};

class EventListsRegistry {
  public:
    using Factory = std::function<std::unique_ptr<IEventListsPart>()>;
    // An empty factory unregisters.
    static void registerFactory(Factory factory);
    // Null when no factory is registered.
    static std::unique_ptr<IEventListsPart> create();
};
