#pragma once
// The modal "Meter Map" window: the time signatures of track 1 as rows of bar and meter, and
// "~Apply", which replaces them all and ends with 1. "~Cancel" ends with 0 and changes
// nothing. GUI thread, with the engine idle while it is shown.

#include <memory>

#include "platform/base/ISequence.hpp"
#include "platform/ui/ICnrHandler.hpp"
#include "platform/ui/IFrameWindow.hpp"

class IContainerControl;
class IMidiTrack;
class IPushButton;
struct MapWindowControls;

class IMeterMap : public IFrameWindow, public ICnrHandler {
  public:
    static const IString readyId;  // "IMeterMap::ready"

    IMeterMap(unsigned long id, IWindow* parent, IWindow* owner, ISequence<IMidiTrack*>* sequence,
              const IRectangle& rect = defaultFramingSpec(),
              const IFrameWindow::Style& style = defaultStyle(),
              const char* title = defaultTitle());
    ~IMeterMap() override;

    static const char* defaultTitle();
    static IFrameWindow::Style defaultStyle();
    static IRectangle defaultFramingSpec();

    IMeterMap& initializePart();
    bool makeConnections();
    void addMeter();
    void editMeter();
    void applyMeterMap();

    // The controls, for tests.
    IContainerControl& container() const;
    IPushButton& applyButton() const;
    IPushButton& cancelButton() const;
    IPushButton& addButton() const;
    IPushButton& editButton() const;
    IPushButton& deleteButton() const;

  private:
    void fillRows();

    ISequence<IMidiTrack*>* m_sequence;
    IMidiTrack* m_track;
    std::unique_ptr<MapWindowControls> m_controls;
};
