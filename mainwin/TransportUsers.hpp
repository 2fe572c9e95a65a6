#pragma once
// Windows built anew for each use that hold the main window's sequence and play through its
// transport themselves (the rhythm editors); the main window keeps no other pointer to them.
// They are listed with MIDI on or off; only with a transport can one hold it. While one
// holds the transport the main window is busy as in its own playback; its Stop ends that
// playback, its close asks each for its own changes, and its end lets every such window go.
// GUI thread.

class ITransportUser {
  public:
    virtual ~ITransportUser() = default;
    // The main window's Stop while this user holds the transport: it stops, puts the
    // sequence back as it was and releases the transport.
    virtual void stopPlayback() = 0;
    // The main window is about to close: a user holding changes of its own asks its own
    // save question. False keeps the program open (a save was asked for and did not happen).
    virtual bool offerToSaveBeforeExit() = 0;
    // The main window is being destroyed, its transport and sequence still standing: the
    // user ends its playback and touches neither again.
    virtual void mainWindowClosing() = 0;
};

class ITransportUsers {
  public:
    virtual ~ITransportUsers() = default;
    virtual void addTransportUser(ITransportUser* user) = 0;
    virtual void removeTransportUser(ITransportUser* user) = 0;
    // False, and nothing changes, unless a transport exists and the main window is idle.
    virtual bool claimTransport(ITransportUser* user) = 0;
    virtual void releaseTransport(ITransportUser* user) = 0;
};
