#pragma once
// Small services of the operating system that the program calls directly.

#include <string>

class ISystem {
  public:
    // Whole seconds since local midnight (0 .. 86399, 86400 in a leap second).
    static unsigned long secondsSinceMidnight();

    // An audible signal: a BEL on the terminal when standard error is one, else nothing.
    // Frequency and duration are what the caller wanted; a terminal cannot honour them.
    static void beep(unsigned long frequencyHz = 650, unsigned long durationMilliseconds = 150);

    // Removes a file (never a directory); true when it was there and is gone.
    static bool deleteFile(const std::string& path);
};
