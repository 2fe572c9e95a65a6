#pragma once
// Opens a profile for the start-up. A file that is not a profile (IProfileDamaged) is kept
// beside under another name ("SEQUENCE.INI.damaged", then ".damaged-2" ...) and an empty
// profile takes its place, so the start goes on as a first run; `problem` then holds the
// one message to show, naming the file, its line and where it was kept. Other failures
// (a file that cannot be read, a directory) throw as IProfile does.

#include <memory>

#include "platform/base/IString.hpp"

class IProfile;

std::unique_ptr<IProfile> openGuardedProfile(const IString& name, IString& problem);
