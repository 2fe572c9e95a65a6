#pragma once
// The class library's profile: named applications holding named keys, each value a text
// (its bytes, no terminating zero) or a 32-bit integer (4 bytes, least significant
// first). Opened by file name: a plain name lives in the profile directory (see
// ProfileLocation.hpp). Every IProfile on one file shares one image of it and sees the
// others' writes; each write replaces the file whole (temporary file, then rename)
// unless a transaction gathers several into one write.
// Errors: IProfileKeyNotFound for a read of a missing key, IProfileDamaged for a file
// not in our form, IAccessError for a file that cannot be read or written (the image
// then stays as it was), IInvalidParameter for an empty name.
// Any thread may use a profile; a transaction keeps other threads waiting until it ends.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/IString.hpp"
#include "platform/profile/IProfileErrors.hpp"

namespace kestrune::profile {
class ProfileImage;
}

class IProfile {
  public:
    explicit IProfile(const IString& profileName);
    // Rolls back a transaction this object began and did not end.
    ~IProfile();
    IProfile(const IProfile&) = delete;
    IProfile& operator=(const IProfile&) = delete;

    // The file's absolute path.
    IString name() const;

    // Tests and counts.
    bool containsApplication(const IString& application) const;
    bool containsKeyName(const IString& key, const IString& application) const;
    unsigned long numberOfApplications() const;
    unsigned long numberOfKeys(const IString& application) const;

    // Names in the order they were first written; no keys for a missing application.
    std::vector<IString> applicationNames() const;
    std::vector<IString> keyNames(const IString& application) const;

    // Reading; a missing key throws IProfileKeyNotFound. integerWithKey needs a value of
    // exactly 4 bytes (IAccessError otherwise) and gives it sign-extended.
    IString elementWithKey(const IString& key, const IString& application) const;
    long integerWithKey(const IString& key, const IString& application) const;

    // Writing. A replaced key keeps its place. An integer must fit in 32 bits, signed or
    // unsigned (IInvalidParameter otherwise).
    void addOrReplaceElementWithKey(const IString& key, const IString& data,
                                    const IString& application);
    void addOrReplaceElementWithKey(const IString& key, long data, const IString& application);
    void addOrReplaceElementWithKey(const IString& key, int data, const IString& application) {
        addOrReplaceElementWithKey(key, static_cast<long>(data), application);
    }
    void addOrReplaceElementWithKey(const IString& key, unsigned long data,
                                    const IString& application);
    void addOrReplaceElementWithKey(const IString& key, unsigned data, const IString& application) {
        addOrReplaceElementWithKey(key, static_cast<unsigned long>(data), application);
    }
    // Deleting what is not there does nothing. An application goes with its last key.
    void deleteElementWithKey(const IString& key, const IString& application);
    void deleteElementWithApplication(const IString& application);

    // Several changes, one file write, all or nothing: begin, change, commit. A rollback
    // (or a failed commit) restores the content of the outermost begin. Nestable; begin
    // and end on one thread. Transaction is the scoped form: it commits only when told.
    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();

    class Transaction {
      public:
        explicit Transaction(IProfile& profile) : m_profile(profile) {
            m_profile.beginTransaction();
        }
        ~Transaction() {
            if (!m_ended) m_profile.rollbackTransaction();
        }
        void commit() {
            m_ended = true;
            m_profile.commitTransaction();
        }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

      private:
        IProfile& m_profile;
        bool m_ended = false;
    };

    // How often the shared image has written its file; for tests and diagnostics.
    unsigned long writeCount() const;

  private:
    static std::string checkedName(const IString& name, const char* what);

    std::shared_ptr<kestrune::profile::ProfileImage> m_image;
    unsigned m_openTransactions = 0;  // of this object; on the thread that began them
};
