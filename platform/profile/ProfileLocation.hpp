#pragma once
// Where profiles live: $KESTRUNE_CONFIG_DIR, else $XDG_CONFIG_HOME/kestrune, else
// ~/.config/kestrune. A name with a '/' in it is a path of its own.

#include <string>

namespace kestrune::profile {

// The directory, created when missing; throws IAccessError when it cannot be.
std::string profileDirectory();

// The absolute, canonical path of the profile file for a name such as "SEQUENCE.INI".
std::string profilePath(const std::string& name);

}  // namespace kestrune::profile
