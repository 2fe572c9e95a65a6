#pragma once
// Our text form of a profile. Line 1 is the header; then, in order, "[application]" lines
// each followed by its "key=value" lines. Every byte outside printable ASCII, the
// backslash, the characters that mark structure in names ([ ] = #), a value's leading
// '#' and leading or trailing blanks are written as \xHH (a backslash as \\), so every
// byte survives, blanks at the ends and line ends included, and a text editor cannot
// damage it. A value written as an integer shows as "key=#-12" and stands for its four
// bytes, least significant first. Empty lines and lines starting with '#' are skipped.

#include <string>
#include <string_view>

#include "platform/profile/ProfileData.hpp"

namespace kestrune::profile {

inline constexpr std::string_view kProfileHeader = "#kestrune-profile 1";

std::string formatProfile(const ProfileData& data);

// Throws IProfileDamaged naming fileName and the line when the text is not in our form.
// An empty text is an empty profile.
ProfileData parseProfile(std::string_view text, const std::string& fileName);

// The four bytes of a 32-bit integer, least significant first, and back.
std::string integerBytes(long value);
long integerFromBytes(std::string_view bytes);

}  // namespace kestrune::profile
