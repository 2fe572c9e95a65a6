#pragma once
// Where a MIDI track writes its row of the track grid; the main window's cell grid is one.
// Any thread may call setCellText: the grid hands the change to its own thread.

class TrackRowSink {
  public:
    virtual ~TrackRowSink() = default;
    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    virtual TrackRowSink& setCellText(int row, int column, const char* text) = 0;
};
