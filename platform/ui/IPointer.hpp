#pragma once
// The system pointers a command shows while it works on a whole track.

enum class ISystemPointer { arrow, wait };

class IPointer {
  public:
    // Any thread.
    static void setSystemPointer(ISystemPointer pointer);
    static ISystemPointer systemPointer();
};
