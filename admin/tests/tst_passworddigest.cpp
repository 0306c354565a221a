// The admin password's digest: PBKDF2-HMAC-SHA256 as published, so digests stored by any
// earlier version of the tool (or another PBKDF2 implementation) still match.
#include "admin/PasswordDigest.h"

#include <QTest>

class TestPasswordDigest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void derivesThePublishedKeys_data();
    void derivesThePublishedKeys();
    void storedFormRoundTripsAndMatchesOnlyItsPassword();
};

void TestPasswordDigest::derivesThePublishedKeys_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("salt");
    QTest::addColumn<int>("iterations");
    QTest::addColumn<QByteArray>("key");

    // The usual PBKDF2-HMAC-SHA256 vectors (the first 32 bytes of RFC 7914's, section 11, for
    // "passwd"), and one of a UTF-8 password and a salt holding zero bytes.
    QTest::newRow("password, 1 round")
        << QStringLiteral("password") << QByteArray("salt") << 1
        << QByteArray::fromHex("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
    QTest::newRow("password, 2 rounds")
        << QStringLiteral("password") << QByteArray("salt") << 2
        << QByteArray::fromHex("ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
    QTest::newRow("password, 4096 rounds")
        << QStringLiteral("password") << QByteArray("salt") << 4096
        << QByteArray::fromHex("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
    QTest::newRow("RFC 7914 passwd")
        << QStringLiteral("passwd") << QByteArray("salt") << 1
        << QByteArray::fromHex("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc");
    QTest::newRow("non-ASCII password, salt with zero bytes")
        << QStringLiteral("J\u00f8rgen") << QByteArray("\x00\x01salt", 6) << 1000
        << QByteArray::fromHex("b5d52cbeb3484d62017e4d240e841754875a097149871d05237aecde9e5e36e3");
}

void TestPasswordDigest::derivesThePublishedKeys()
{
    QFETCH(QString, password);
    QFETCH(QByteArray, salt);
    QFETCH(int, iterations);
    QFETCH(QByteArray, key);
    QCOMPARE(PasswordDigest::derive(password, salt, iterations).toHex(), key.toHex());
}

void TestPasswordDigest::storedFormRoundTripsAndMatchesOnlyItsPassword()
{
    const PasswordDigest digest = PasswordDigest::create(QStringLiteral("Geheim123"), 1000);
    const std::optional<PasswordDigest> stored = PasswordDigest::fromText(digest.toText());
    QVERIFY(stored.has_value());
    QVERIFY(stored->matches(QStringLiteral("Geheim123")));
    QVERIFY(!stored->matches(QStringLiteral("geheim123")));
    QVERIFY(!stored->matches(QString()));
}

QTEST_GUILESS_MAIN(TestPasswordDigest)
#include "tst_passworddigest.moc"
