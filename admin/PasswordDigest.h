#pragma once
// A password kept as a salted, slow hash (PBKDF2-HMAC-SHA256), never as text.
//
// Stored form, one line of text:  pbkdf2-sha256$100000$<salt, base64>$<hash, base64>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

struct PasswordDigest {
    static constexpr int DefaultIterations = 100000;
    static constexpr int SaltBytes = 16;
    static constexpr int HashBytes = 32;
    // A stored iteration count above this is taken as damage, not as a reason to hang.
    static constexpr int MaxIterations = 10000000;

    QByteArray salt;
    int iterations = 0;
    QByteArray hash;

    // The digest of `password` under a fresh random salt.
    static PasswordDigest create(const QString& password, int iterations = DefaultIterations);
    // The hash of `password` under `salt` and `iterations` (UTF-8 text, 32 bytes).
    static QByteArray derive(const QString& password, const QByteArray& salt, int iterations);

    // True when `candidate` is the password. The hashes are compared in constant time.
    bool matches(const QString& candidate) const;
    bool isValid() const;

    QString toText() const;
    // Nothing when the text is not a digest this tool wrote.
    static std::optional<PasswordDigest> fromText(const QString& text);
};

// Compares two byte strings in time that depends on their lengths only.
bool constantTimeEquals(QByteArrayView first, QByteArrayView second);
