#pragma once
// The setting AdminPassword: the password that unlocks admin mode. It lives in the user's
// settings (organisation and application "Orvalo") only as a salted digest. While none is
// stored, the default password of a delivered tool applies; the program carries only its
// digest.

#include "admin/PasswordDigest.h"

#include <QString>

namespace AdminPassword {

inline constexpr char Organisation[] = "Orvalo";
inline constexpr char Application[] = "Orvalo";
inline constexpr char Key[] = "AdminPassword";

// The digest of the default password.
PasswordDigest defaultDigest();

// True when a digest is stored (readable or not).
bool isStored();

// True when `candidate` unlocks admin mode, letter case included. A stored value that is no
// digest of this tool unlocks nothing: it is never replaced by the default silently.
bool matches(const QString& candidate);

// Stores the digest of `password`; false when the settings could not be written.
bool store(const QString& password);

} // namespace AdminPassword
