#pragma once
// The modal "Tempo Map" window: the tempo events of track 1 as rows of bar and tempo, and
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

class ITempoMap : public IFrameWindow, public ICnrHandler {
  public:
    static const IString readyId;  // "ITempoMap::ready"

    ITempoMap(unsigned long id, IWindow* parent, IWindow* owner, ISequence<IMidiTrack*>* sequence,
              const IRectangle& rect = defaultFramingSpec(),
              const IFrameWindow::Style& style = defaultStyle(),
              const char* title = defaultTitle());
    ~ITempoMap() override;

    static const char* defaultTitle();
    static IFrameWindow::Style defaultStyle();
    static IRectangle defaultFramingSpec();

    ITempoMap& initializePart();
    bool makeConnections();
    void addTempo();
    void editTempo();
    void applyTempoMap();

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
