#pragma once
// The content of one profile: applications holding keys, both in insertion order, every
// value an exact string of bytes. A replaced key keeps its place; an application lives
// only as long as it holds a key.

#include <string>
#include <string_view>
#include <vector>

namespace kestrune::profile {

struct ProfileEntry {
    std::string key;
    std::string value;
    bool integerForm = false;  // written as an integer: the file shows it as a number
    friend bool operator==(const ProfileEntry&, const ProfileEntry&) = default;
};

struct ProfileApplication {
    std::string name;
    std::vector<ProfileEntry> entries;
    friend bool operator==(const ProfileApplication&, const ProfileApplication&) = default;
};

class ProfileData {
  public:
    const std::vector<ProfileApplication>& applications() const { return m_applications; }
    const ProfileApplication* application(std::string_view name) const;
    const ProfileEntry* entry(std::string_view application, std::string_view key) const;

    // Each returns whether the content changed.
    bool set(std::string_view application, std::string_view key, std::string_view value,
             bool integerForm);
    bool remove(std::string_view application, std::string_view key);
    bool removeApplication(std::string_view application);

    friend bool operator==(const ProfileData&, const ProfileData&) = default;

  private:
    std::vector<ProfileApplication> m_applications;
};

}  // namespace kestrune::profile
