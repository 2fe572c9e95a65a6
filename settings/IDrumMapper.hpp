#pragma once
// The drum-map editor: the lists of DRUMS.INI, one list open at a time in a details view of
// instrument name, key and key name, edited in place; lists are added, saved, deleted,
// tried out note by note and made the rhythm editor's default. Modal. GUI thread.

#include <memory>

#include "platform/ui/IFrameWindow.hpp"

class IProfile;
class IRealTimeMidi;

class IDrumMapper : public IFrameWindow {
  public:
    static const IString readyId;  // "IDrumMapper::ready"
    static const char* defaultTitle();
    static IFrameWindow::Style defaultStyle();
    static IRectangle defaultFramingSpec();

    // Opens DRUMS.INI (writing the default list into an empty one). The wrapper may be null
    // (MIDI off): "~Trans" then sends nothing.
    IDrumMapper(unsigned long id, IWindow* parent, IWindow* owner, IRealTimeMidi* wrapper,
                int screenWidth, const IRectangle& rect = defaultFramingSpec(),
                const IFrameWindow::Style& style = defaultStyle(),
                const char* title = defaultTitle());
    ~IDrumMapper() override;

    IDrumMapper& initializePart();

  private:
    std::unique_ptr<IProfile> m_drums;
    IRealTimeMidi* m_wrapper;
};

// Builds the editor (id 16200, "Drum Map") over the desktop, owned by `owner`, shows it
// modally and deletes it when it closes.
void showDrumMapper(IWindow* owner, IRealTimeMidi* wrapper, int screenWidth);
