/*
 * Finds and edits the keys of a profile by linear search through nested vectors, comparing names
 * byte for byte, so case counts. Lookups return pointers into those vectors, which a later edit
 * can leave dangling. Edits report whether they altered anything, so a caller can skip needless
 * work.
 */
#include "platform/profile/ProfileData.hpp"

#include <algorithm>

namespace kestrune::profile {

namespace {

template <class Applications>
auto findApplication(Applications& applications, std::string_view name) {
    return std::find_if(applications.begin(), applications.end(),
                        [&](const ProfileApplication& a) { return a.name == name; });
}

template <class Entries>
auto findEntry(Entries& entries, std::string_view key) {
    return std::find_if(entries.begin(), entries.end(),
                        [&](const ProfileEntry& e) { return e.key == key; });
}

}  // namespace

const ProfileApplication* ProfileData::application(std::string_view name) const {
    auto found = findApplication(m_applications, name);
    return found == m_applications.end() ? nullptr : &*found;
}

const ProfileEntry* ProfileData::entry(std::string_view application, std::string_view key) const {
    const ProfileApplication* found = this->application(application);
    if (!found) return nullptr;
    auto e = findEntry(found->entries, key);
    return e == found->entries.end() ? nullptr : &*e;
}

// Adds what is missing at the end and otherwise overwrites in place. Setting "1" again in the same
// form returns false, while the same bytes with the other integerForm count as a change.
bool ProfileData::set(std::string_view application, std::string_view key, std::string_view value,
                      bool integerForm) {
    auto a = findApplication(m_applications, application);
    if (a == m_applications.end()) {
        m_applications.push_back({std::string(application), {}});
        // push_back may have moved the elements, so the old iterator is replaced before use.
        a = m_applications.end() - 1;
    }
    auto e = findEntry(a->entries, key);
    if (e == a->entries.end()) {
        a->entries.push_back({std::string(key), std::string(value), integerForm});
        return true;
    }
    if (e->value == value && e->integerForm == integerForm) return false;
    e->value.assign(value);
    e->integerForm = integerForm;
    return true;
}

bool ProfileData::remove(std::string_view application, std::string_view key) {
    auto a = findApplication(m_applications, application);
    if (a == m_applications.end()) return false;
    auto e = findEntry(a->entries, key);
    if (e == a->entries.end()) return false;
    a->entries.erase(e);
    // Erasing from the inner vector leaves the iterator a valid, so it can still be used here.
    if (a->entries.empty()) m_applications.erase(a);
    return true;
}

bool ProfileData::removeApplication(std::string_view application) {
    auto a = findApplication(m_applications, application);
    if (a == m_applications.end()) return false;
    m_applications.erase(a);
    return true;
}

}  // namespace kestrune::profile
