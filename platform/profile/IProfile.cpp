/*
 * Gives the program a profile object that holds no data of its own, only a shared image of the
 * file and a count of the transactions it has begun. Reads run a function on the image's data and
 * copy the result out; writes check their arguments first and then pass a function to the image's
 * change call. The transaction calls go to the image too, but the count lets an object end only
 * what it began itself.
 */
#include "platform/profile/IProfile.hpp"

#include <cstdint>

#include "platform/profile/ProfileFormat.hpp"
#include "platform/profile/ProfileImage.hpp"
#include "platform/profile/ProfileLocation.hpp"
#include "platform/profile/ProfileRegistry.hpp"

using kestrune::profile::ProfileApplication;
using kestrune::profile::ProfileData;
using kestrune::profile::ProfileEntry;

IProfile::IProfile(const IString& profileName)
    : m_image(
          kestrune::profile::openProfileImage(kestrune::profile::profilePath(profileName.str()))) {}

IProfile::~IProfile() {
    // Nested transactions are undone one by one, so the image gets one rollback for each begin
    // that was not ended. As begin and end belong on one thread, an object with an open
    // transaction must also be destroyed on that thread.
    while (m_openTransactions > 0) {
        --m_openTransactions;
        m_image->rollbackTransaction();
    }
}

IString IProfile::name() const {
    return IString(m_image->path());
}

bool IProfile::containsApplication(const IString& application) const {
    return m_image->read(
        [&](const ProfileData& d) { return d.application(application.str()) != nullptr; });
}

bool IProfile::containsKeyName(const IString& key, const IString& application) const {
    return m_image->read(
        [&](const ProfileData& d) { return d.entry(application.str(), key.str()) != nullptr; });
}

unsigned long IProfile::numberOfApplications() const {
    return m_image->read(
        [](const ProfileData& d) { return static_cast<unsigned long>(d.applications().size()); });
}

unsigned long IProfile::numberOfKeys(const IString& application) const {
    return m_image->read([&](const ProfileData& d) {
        const ProfileApplication* a = d.application(application.str());
        // A missing application counts as 0 keys and is no error.
        return a ? static_cast<unsigned long>(a->entries.size()) : 0UL;
    });
}

std::vector<IString> IProfile::applicationNames() const {
    return m_image->read([](const ProfileData& d) {
        // The names are copied inside the read, so the caller keeps no reference into data that
        // another thread may change afterwards.
        std::vector<IString> names;
        for (const ProfileApplication& a : d.applications()) names.emplace_back(a.name);
        return names;
    });
}

std::vector<IString> IProfile::keyNames(const IString& application) const {
    return m_image->read([&](const ProfileData& d) {
        std::vector<IString> names;
        if (const ProfileApplication* a = d.application(application.str()))
            for (const ProfileEntry& e : a->entries) names.emplace_back(e.key);
        return names;
    });
}

IString IProfile::elementWithKey(const IString& key, const IString& application) const {
    return m_image->read([&](const ProfileData& d) {
        const ProfileEntry* e = d.entry(application.str(), key.str());
        if (!e)
            throw IProfileKeyNotFound("The profile " + m_image->path() + " has no key \"" +
                                      key.str() + "\" in application \"" + application.str() +
                                      "\".");
        return IString(e->value);
    });
}

long IProfile::integerWithKey(const IString& key, const IString& application) const {
    IString bytes = elementWithKey(key, application);
    // Only the length is tested, not how the value was written: the text "ABCD" also passes and
    // reads as 1145258561 (0x44434241).
    if (bytes.length() != 4)
        throw IAccessError("The key \"" + key.str() + "\" in application \"" + application.str() +
                           "\" of the profile " + m_image->path() + " holds " +
                           std::to_string(bytes.length()) + " bytes, not a 4-byte integer.");
    return kestrune::profile::integerFromBytes(bytes.str());
}

void IProfile::addOrReplaceElementWithKey(const IString& key, const IString& data,
                                          const IString& application) {
    // Both names are checked before the image is touched, so an empty one throws with nothing
    // changed. Reads and deletions do not make this check.
    std::string a = checkedName(application, "application"), k = checkedName(key, "key");
    m_image->change([&](ProfileData& d) { return d.set(a, k, data.str(), false); });
}

void IProfile::addOrReplaceElementWithKey(const IString& key, long data,
                                          const IString& application) {
    // Accepts -2147483648 to 4294967295, the signed and unsigned 32-bit ranges together. The upper
    // half shares its bytes with the negative numbers: 4294967295 is stored like -1 and reads back
    // as -1.
    if (data < INT32_MIN || data > static_cast<long>(UINT32_MAX))
        throw IInvalidParameter("The integer " + std::to_string(data) + " for key \"" + key.str() +
                                "\" does not fit in 32 bits.");
    std::string a = checkedName(application, "application"), k = checkedName(key, "key");
    std::string bytes = kestrune::profile::integerBytes(data);
    m_image->change([&](ProfileData& d) { return d.set(a, k, bytes, true); });
}

void IProfile::addOrReplaceElementWithKey(const IString& key, unsigned long data,
                                          const IString& application) {
    // Tested before the cast, because a huge value could turn negative there and pass the signed
    // check: with a 64-bit long, 18446744073709551615 would be stored as -1.
    if (data > UINT32_MAX)
        throw IInvalidParameter("The integer " + std::to_string(data) + " for key \"" + key.str() +
                                "\" does not fit in 32 bits.");
    addOrReplaceElementWithKey(key, static_cast<long>(data), application);
}

void IProfile::deleteElementWithKey(const IString& key, const IString& application) {
    m_image->change([&](ProfileData& d) { return d.remove(application.str(), key.str()); });
}

void IProfile::deleteElementWithApplication(const IString& application) {
    m_image->change([&](ProfileData& d) { return d.removeApplication(application.str()); });
}

void IProfile::beginTransaction() {
    m_image->beginTransaction();
    // Counted only once the image has begun the transaction. If that call throws, the destructor
    // has nothing extra to roll back.
    ++m_openTransactions;
}

void IProfile::commitTransaction() {
    if (m_openTransactions == 0) throw IInvalidRequest("This profile object began no transaction.");
    // The count drops before the commit, so that a commit that throws is already off this object's
    // books and the destructor does not roll it back a second time.
    --m_openTransactions;
    m_image->commitTransaction();
}

void IProfile::rollbackTransaction() {
    // The image may have a transaction open through another IProfile on the same file; this
    // object's own count keeps it from ending that one.
    if (m_openTransactions == 0) throw IInvalidRequest("This profile object began no transaction.");
    --m_openTransactions;
    m_image->rollbackTransaction();
}

unsigned long IProfile::writeCount() const {
    // The count belongs to the shared image, so it includes writes made through other objects on
    // the same file.
    return m_image->writeCount();
}

std::string IProfile::checkedName(const IString& name, const char* what) {
    if (name.isEmpty())
        throw IInvalidParameter(std::string("A profile ") + what + " name must not be empty.");
    return name.str();
}
