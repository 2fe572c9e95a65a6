/*
 * Shows a sequence's statistics as seven lines of text beside a two-column list of tracks. The
 * constructor does all the work: it takes one snapshot with readSequenceStatistics, fills the
 * lines and the list from it, and sets the finished canvas as the client. Nothing reads the
 * sequence again, so later changes to the tracks do not appear in an open window.
 */
#include "views/IStats.hpp"

#include "platform/ui/IApplication.hpp"
#include "platform/ui/IContainerColumn.hpp"
#include "platform/ui/IContainerControl.hpp"
#include "platform/ui/IContainerObject.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/IStaticText.hpp"
#include "views/EventListTexts.hpp"

namespace {

constexpr unsigned long kClientOffset = 10;
constexpr unsigned long kTrackListOffset = 1;
constexpr unsigned long kFirstLineOffset = 2;
constexpr unsigned long kLinesCanvasOffset = 9;
constexpr int kColumnWidth = 75;

// One row of the track list. The columns find their text through pointers to these two members, so
// both must stay accessible IString fields.
struct TrackRecord : IContainerObject {
    TrackRecord(const StatisticsTrackRow& row) : track(row.track), events(row.events) {}
    IString track, events;
};

}  // namespace

IRectangle IStats::defaultFramingSpec() {
    const ISize screen = IApplication::current().screenSize();
    // The vertical position is counted from the bottom of the screen, so the distance from the top
    // is converted: on a screen 768 high, a top of 50 and a height of 400 would give 318.
    return IRectangle(IPoint(kStatsLeft, screen.height() - kStatsTop - kStatsHeight),
                      ISize(kStatsWidth, kStatsHeight));
}

IFrameWindow::Style IStats::defaultStyle() {
    return IFrameWindow::titleBar | IFrameWindow::systemMenu | IFrameWindow::sizingBorder |
           IFrameWindow::dialogBackground;
}

const char* IStats::defaultTitle() {
    return kStatsTitle;
}

IStats::IStats(unsigned long id, IWindow* parent, IWindow* owner,
               const ISequence<IMidiTrack*>& sequence, const IRectangle& rect,
               const IFrameWindow::Style& style, const char* title)
    : IFrameWindow(id, parent, owner, rect, style, title),
      m_statistics(readSequenceStatistics(sequence)) {
    m_client = std::make_unique<IMultiCellCanvas>(id + kClientOffset, this, this);
    m_client->setFont(IFont("WarpSans", 9));
    m_linesCanvas =
        std::make_unique<IMultiCellCanvas>(id + kLinesCanvasOffset, m_client.get(), m_client.get());
    // The fifth text is empty on purpose as far as layout goes: it keeps a blank line between the
    // track count and the time signature. The array must have as many entries as m_lines.
    const IString texts[7] = {m_statistics.type,   m_statistics.header, m_statistics.timeBase,
                              m_statistics.tracks, IString(),           m_statistics.timeSignature,
                              m_statistics.key};
    for (std::size_t n = 0; n < m_lines.size(); ++n) {
        // The seven lines take the ids from id + 2 to id + 8, right up to the canvas at id + 9; an
        // eighth would collide with it.
        m_lines[n] = std::make_unique<IStaticText>(id + kFirstLineOffset + n, m_linesCanvas.get(),
                                                   m_linesCanvas.get());
        m_lines[n]->setText(texts[n]);
        m_linesCanvas->addToCell(m_lines[n].get(), 1, static_cast<unsigned long>(n + 1));
    }
    m_lines[3]->setMinimumSize(ISize(50, 20));

    m_trackList = std::make_unique<IContainerControl>(
        id + kTrackListOffset, m_client.get(), m_client.get(), IRectangle(),
        IContainerControl::visible | IContainerControl::readOnly |
            IContainerControl::singleSelection);
    m_trackColumn = std::make_unique<IContainerColumn>(&TrackRecord::track);
    m_eventsColumn = std::make_unique<IContainerColumn>(&TrackRecord::events);
    m_trackColumn->setHeadingText("Track").setDisplayWidth(kColumnWidth);
    m_eventsColumn->setHeadingText("No. of events").setDisplayWidth(kColumnWidth);
    m_trackList->addColumn(m_trackColumn.get()).addColumn(m_eventsColumn.get());
    for (const StatisticsTrackRow& row : m_statistics.rows)
        m_trackList->addObject(new TrackRecord(row));
    m_trackList->setMinimumSize(ISize(260, 330));

    m_client->addToCell(m_linesCanvas.get(), 2, 2);
    m_client->addToCell(m_trackList.get(), 4, 2);
    m_client->setColumnWidth(4, 260, true);
    m_client->setRowHeight(2, 330, true);
    setClient(m_client.get());
}

IStats::~IStats() {
    // The list goes first because it refers to the columns, which are declared after it and would
    // otherwise be destroyed before it.
    m_trackList.reset();
}

IStats& IStats::initializePart() {
    return *this;
}
