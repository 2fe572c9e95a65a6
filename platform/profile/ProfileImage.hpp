#pragma once
// The one in-memory image of a profile file that every IProfile on that file shares.
// Every operation may come from any thread. A transaction holds the image for the thread
// that began it, so other threads wait until it is committed or rolled back; the file is
// written once, at the outermost commit. A failed write leaves the image as it was.

#include <functional>
#include <mutex>
#include <string>

#include "platform/profile/ProfileData.hpp"

namespace kestrune::profile {

class ProfileImage {
  public:
    // Reads the file (a missing file is an empty profile); throws IAccessError or
    // IProfileDamaged naming the file.
    explicit ProfileImage(std::string path);

    const std::string& path() const { return m_path; }

    template <class Reader>
    auto read(Reader reader) const {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        return reader(m_data);
    }

    // edit returns whether it changed anything; outside a transaction a change is written
    // at once.
    void change(const std::function<bool(ProfileData&)>& edit);

    // Transactions, which nest; begin and its commit or rollback on the same thread.
    // A rollback at any depth undoes every change since the outermost begin.
    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();

    unsigned long writeCount() const;

  private:
    void save(const ProfileData& data);

    const std::string m_path;
    mutable std::recursive_mutex m_lock;  // guards everything below; held through a transaction
    ProfileData m_data;
    ProfileData m_snapshot;  // the content at the outermost begin
    unsigned m_depth = 0;
    bool m_dirty = false;  // changed since the outermost begin
    unsigned long m_writes = 0;
};

}  // namespace kestrune::profile
