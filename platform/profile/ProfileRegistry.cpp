/*
 * Keeps a map of weak pointers by path, so that opens of one path share an image while it is held.
 */
#include "platform/profile/ProfileRegistry.hpp"

#include <map>
#include <mutex>

namespace kestrune::profile {

std::shared_ptr<ProfileImage> openProfileImage(const std::string& canonicalPath) {
    static std::mutex lock;  // guards images; any thread
    static std::map<std::string, std::weak_ptr<ProfileImage>> images;
    std::lock_guard<std::mutex> guard(lock);
    for (auto i = images.begin(); i != images.end();)
        i = i->second.expired() ? images.erase(i) : std::next(i);
    // The last holder may let go after the sweep above; lock() then gives null and a new image is
    // read.
    if (auto found = images.find(canonicalPath); found != images.end())
        if (auto image = found->second.lock()) return image;
    auto image = std::make_shared<ProfileImage>(canonicalPath);
    images[canonicalPath] = image;
    return image;
}

}  // namespace kestrune::profile
