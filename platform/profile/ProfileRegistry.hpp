#pragma once
// Hands every IProfile on one file the same image, so that they see each other's
// writes. An image lives as long as some IProfile holds it; the next open reads the file
// again. Safe to call from any thread.

#include <memory>
#include <string>

#include "platform/profile/ProfileImage.hpp"

namespace kestrune::profile {

// canonicalPath as profilePath gives it.
std::shared_ptr<ProfileImage> openProfileImage(const std::string& canonicalPath);

}  // namespace kestrune::profile
