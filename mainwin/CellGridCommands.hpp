#pragma once
// The command messages the cell grid posts to its owner, and what receives them.

namespace CellGridCommand {
constexpr unsigned short click = 0x1096;        // p1: low 0x1096, high row; p2: high column
constexpr unsigned short doubleClick = 0x1097;  // same parameters
constexpr unsigned short editEnded = 0x1098;    // p1: 0x1098; p2: 0
}  // namespace CellGridCommand

class CellGridCommandSink {
  public:
    virtual ~CellGridCommandSink() = default;
    // Posted, never sent: the receiver acts later on the GUI thread.
    virtual void postGridCommand(unsigned long parameter1, unsigned long parameter2) = 0;
};
