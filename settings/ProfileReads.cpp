/*
 * Each read asks whether the key exists before fetching it, and hands back the caller's initial
 * value when it does not.
 */
#include "settings/ProfileReads.hpp"

#include "platform/profile/IProfile.hpp"

namespace settings {

long integerOr(const IProfile& profile, const char* key, const char* application, long initial) {
    if (!profile.containsKeyName(key, application)) return initial;
    // A present key may still hold a value of another length; integerWithKey then throws and the
    // initial value is used.
    try {
        return profile.integerWithKey(key, application);
    } catch (const IAccessError&) {
        return initial;  // not four bytes
    }
}

IString textOr(const IProfile& profile, const char* key, const char* application,
               const IString& initial) {
    if (!profile.containsKeyName(key, application)) return initial;
    return profile.elementWithKey(key, application);
}

// The text "0" gives false, "1" or "2" gives true.
bool textFlagOr(const IProfile& profile, const char* key, const char* application, bool initial) {
    if (!profile.containsKeyName(key, application)) return initial;
    return profile.elementWithKey(key, application).asInt() != 0;
}

}  // namespace settings
