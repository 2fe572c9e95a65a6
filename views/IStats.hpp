#pragma once
// The modal "Sequence Stats" window: the header's values, bar 1's meter, the key and the
// events of every track, read once when it is built. GUI thread.

#include <array>
#include <memory>
#include <vector>

#include "platform/base/ISequence.hpp"
#include "platform/ui/IFrameWindow.hpp"
#include "views/SequenceStatistics.hpp"

class IContainerColumn;
class IContainerControl;
class IMidiTrack;
class IMultiCellCanvas;
class IStaticText;

class IStats : public IFrameWindow {
  public:
    static IRectangle defaultFramingSpec();
    static IFrameWindow::Style defaultStyle();
    static const char* defaultTitle();

    IStats(unsigned long id, IWindow* parent, IWindow* owner,
           const ISequence<IMidiTrack*>& sequence, const IRectangle& rect = defaultFramingSpec(),
           const IFrameWindow::Style& style = defaultStyle(), const char* title = defaultTitle());
    ~IStats() override;

    IStats& initializePart();
    const SequenceStatistics& statistics() const { return m_statistics; }
    IContainerControl& trackList() { return *m_trackList; }
    IStaticText& line(std::size_t index) { return *m_lines[index]; }

  private:
    SequenceStatistics m_statistics;
    std::unique_ptr<IMultiCellCanvas> m_client, m_linesCanvas;
    std::array<std::unique_ptr<IStaticText>, 7> m_lines;
    std::unique_ptr<IContainerControl> m_trackList;
    std::unique_ptr<IContainerColumn> m_trackColumn, m_eventsColumn;
};
