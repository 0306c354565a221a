#include "admin/PasswordDigest.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>
#include <QtEndian>

#include <array>

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
const QChar kSeparator = QLatin1Char('$');

std::optional<QByteArray> fromBase64(const QString& text)
{
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return decoded.decoded;
}

} // namespace

PasswordDigest PasswordDigest::create(const QString& password, int iterations)
{
    PasswordDigest digest;
    std::array<quint32, SaltBytes / sizeof(quint32)> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    digest.salt = QByteArray(reinterpret_cast<const char*>(words.data()), SaltBytes);
    digest.iterations = iterations;
    digest.hash = derive(password, digest.salt, iterations);
    return digest;
}

// PBKDF2 (RFC 8018) with HMAC-SHA256. The hash is exactly one SHA-256 block long, so one
// block (index 1) is the whole key: U1 = HMAC(password, salt || 1), Un = HMAC(password, Un-1),
// and the key is U1 xor U2 xor ... xor Uc. One HMAC object keeps the password as its key and is
// reset between rounds.
QByteArray PasswordDigest::derive(const QString& password, const QByteArray& salt, int iterations)
{
    static_assert(HashBytes == 32, "one SHA-256 block is the whole key");
    QMessageAuthenticationCode hmac(QCryptographicHash::Sha256, password.toUtf8());
    std::array<char, 4> blockIndex{};
    qToBigEndian<quint32>(1, blockIndex.data());
    hmac.addData(salt);
    hmac.addData(blockIndex.data(), blockIndex.size());
    QByteArray round = hmac.result();
    QByteArray key = round;
    for (int i = 1; i < iterations; ++i) {
        hmac.reset();
        hmac.addData(round);
        round = hmac.result();
        for (int k = 0; k < HashBytes; ++k)
            key[k] = static_cast<char>(key[k] ^ round[k]);
    }
    return key;
}

bool PasswordDigest::isValid() const
{
    return !salt.isEmpty() && iterations > 0 && iterations <= MaxIterations &&
           hash.size() == HashBytes;
}

bool PasswordDigest::matches(const QString& candidate) const
{
    if (!isValid())
        return false;
    return constantTimeEquals(derive(candidate, salt, iterations), hash);
}

QString PasswordDigest::toText() const
{
    return kScheme + kSeparator + QString::number(iterations) + kSeparator +
           QString::fromLatin1(salt.toBase64()) + kSeparator + QString::fromLatin1(hash.toBase64());
}

std::optional<PasswordDigest> PasswordDigest::fromText(const QString& text)
{
    const QStringList parts = text.split(kSeparator);
    if (parts.size() != 4 || parts.at(0) != kScheme)
        return std::nullopt;
    bool numeric = false;
    PasswordDigest digest;
    digest.iterations = parts.at(1).toInt(&numeric);
    const std::optional<QByteArray> salt = fromBase64(parts.at(2));
    const std::optional<QByteArray> hash = fromBase64(parts.at(3));
    if (!numeric || !salt || !hash)
        return std::nullopt;
    digest.salt = *salt;
    digest.hash = *hash;
    if (!digest.isValid())
        return std::nullopt;
    return digest;
}

bool constantTimeEquals(QByteArrayView first, QByteArrayView second)
{
    if (first.size() != second.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < first.size(); ++i)
        difference |= static_cast<unsigned char>(first[i] ^ second[i]);
    return difference == 0;
}
