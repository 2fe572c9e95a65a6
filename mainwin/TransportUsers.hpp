#pragma once
// Windows that play through the main window's transport themselves and hold its sequence
// (the rhythm editors), built anew for each use; the main window keeps no other pointer to
// them. While one holds the transport the main window is busy as in its own playback; its
// Stop ends that playback, and its end lets every such window go. GUI thread.

class ITransportUser {
  public:
    virtual ~ITransportUser() = default;
    // The main window's Stop while this user holds the transport: it stops, puts the
    // sequence back as it was and releases the transport.
    virtual void stopPlayback() = 0;
    // The main window is being destroyed, its transport and sequence still standing: the
    // user ends its playback and touches neither again.
    virtual void mainWindowClosing() = 0;
};

class ITransportUsers {
  public:
    virtual ~ITransportUsers() = default;
    virtual void addTransportUser(ITransportUser* user) = 0;
    virtual void removeTransportUser(ITransportUser* user) = 0;
    // False, and nothing changes, unless the main window is idle.
    virtual bool claimTransport(ITransportUser* user) = 0;
    virtual void releaseTransport(ITransportUser* user) = 0;
};
