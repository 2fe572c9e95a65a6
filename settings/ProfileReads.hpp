#pragma once
// Reads of SEQUENCE.INI that never fail: a missing key, or a value of the wrong form,
// gives the control's initial value.

#include "platform/base/IString.hpp"

class IProfile;

namespace settings {

long integerOr(const IProfile& profile, const char* key, const char* application, long initial);
IString textOr(const IProfile& profile, const char* key, const char* application,
               const IString& initial);
// A text holding a non-zero number ("1"); initial when the key is missing.
bool textFlagOr(const IProfile& profile, const char* key, const char* application, bool initial);

}  // namespace settings
