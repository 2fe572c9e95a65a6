#include "sequence/TrackRowColumns.hpp"

IString trackGridChannelText(int channel) {
    return IString::format(channel + 1 < 10 ? "  %d" : " %d", channel + 1);
}
