// The key derivation of the access code: PBKDF2-HMAC-SHA256 as published,
// so a code stored by an earlier build is still accepted.

#include "platform/Pbkdf2.h"

#include <QtTest>

class Pbkdf2Test : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void publishedVectors_data()
    {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<QByteArray>("key");
        // RFC 7914, section 11: two blocks each.
        QTest::newRow("one round") << QByteArray("passwd") << QByteArray("salt") << 1
                                   << QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                                                 "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
        QTest::newRow("many rounds") << QByteArray("Password") << QByteArray("NaCl") << 80000
                                     << QByteArray("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
                                                   "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d");
        // The length the access code uses: part of one block.
        QTest::newRow("access code") << QByteArray("test-code") << QByteArray("abc") << 1000
                                     << QByteArray("55aeda60c597873ffe467130490ec7b499bf75ee41838c8d30a9429bffb3e250");
    }

    void publishedVectors()
    {
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, salt);
        QFETCH(int, iterations);
        QFETCH(QByteArray, key);
        const QByteArray derived = Pbkdf2Sha256(password, salt, iterations, int(key.size() / 2));
        QCOMPARE(derived.toHex(), key);
        // A shorter key is the start of a longer one.
        QCOMPARE(Pbkdf2Sha256(password, salt, iterations, 20), derived.left(20));
    }
};

QTEST_MAIN(Pbkdf2Test)
#include "test_pbkdf2.moc"
