// The ini reader the language files are read with.

#include "platform/Codepage.h"
#include "platform/IniReader.h"

#include <QTemporaryDir>
#include <QtTest>

// The cases share one temporary folder and one file name in it, so each write replaces what the
// case before it left there.
class IniReaderTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Replaces the file with exactly these bytes and returns its path. The QFile is closed when it
    // goes out of scope, so the content is on disk before the caller gets to read it.
    QString write(const QByteArray& bytes)
    {
        const QString path = dir.filePath(QStringLiteral("t.ini"));
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return path;
    }

private Q_SLOTS:
    void lookups_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        // The size counts one place for a terminator, so a value has at most buffer - 1
        // characters: 255 allows 254.
        QTest::addColumn<int>("buffer");
        QTest::addColumn<QString>("expected");

        const QByteArray basic = "[System]\r\nlang=Svenska\r\nR0001=Reagex\r\n";
        QTest::newRow("plain") << basic << "System"
                               << "R0001" << 255 << "Reagex";
        // Keys are found whatever their letter case, and the next row shows the same for section
        // names.
        QTest::newRow("key case") << basic << "System"
                                  << "LANG" << 255 << "Svenska";
        QTest::newRow("section case") << basic << "system"
                                      << "lang" << 255 << "Svenska";
        // A key that is not there gives an empty string, and so does a missing section.
        QTest::newRow("missing key") << basic << "System"
                                     << "R0002" << 255 << "";
        QTest::newRow("missing section") << basic << "Other"
                                         << "lang" << 255 << "";
        // Blanks between the equals sign and the value go, but the one inside the value stays.
        QTest::newRow("leading blanks dropped") << QByteArray("[System]\r\nR0001=   x y\r\n") << "System"
                                                << "R0001" << 255 << "x y";
        QTest::newRow("blank around key") << QByteArray("[System]\r\n  R0001 =v\r\n") << "System"
                                          << "R0001" << 255 << "v";
        // The bytes 80 and 96 are the euro sign and the en dash in Windows-1252 but control
        // characters in Latin-1, so decoding as Latin-1 would fail here.
        QTest::newRow("windows-1252") << QByteArray("[System]\r\nR0001=\xc5\xe4\xf6 \x80 \x96\r\n") << "System"
                                      << "R0001" << 255 << QString::fromUtf8("Åäö € –");
        QTest::newRow("LF only") << QByteArray("[System]\nR0001=a\nR0002=b\n") << "System"
                                 << "R0002" << 255 << "b";
        // The key exists, but under [A] only; the search must not reach outside the section asked
        // for.
        QTest::newRow("other section's key") << QByteArray("[A]\r\nk=1\r\n[System]\r\nj=2\r\n") << "System"
                                             << "k" << 255 << "";
        // 300 characters are cut to 254. The two rows below do the same with larger buffers: 600
        // to 499 and 2100 to 1999.
        QTest::newRow("cut to buffer") << QByteArray("[System]\r\nk=") + QByteArray(300, 'x') + "\r\n"
                                       << "System"
                                       << "k" << 255 << QString(254, QLatin1Char('x'));
        QTest::newRow("caption buffer") << QByteArray("[System]\r\nk=") + QByteArray(600, 'x') + "\r\n"
                                        << "System"
                                        << "k" << 500 << QString(499, QLatin1Char('x'));
        QTest::newRow("tooltip buffer") << QByteArray("[System]\r\nk=") + QByteArray(2100, 'x') + "\r\n"
                                        << "System"
                                        << "k" << 2000 << QString(1999, QLatin1Char('x'));
        // Only the first equals sign separates key from value.
        QTest::newRow("equals in value") << QByteArray("[System]\r\nk=a=b\r\n") << "System"
                                         << "k" << 255 << "a=b";
    }

    void lookups()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(int, buffer);
        QFETCH(QString, expected);
        QCOMPARE(ReadIniValue(write(file), section, key, buffer), expected);
    }

    void readsTheFileAnewEveryTime()
    {
        const QString path = write("[System]\r\nR0001=first\r\n");
        QCOMPARE(ReadIniValue(path, QStringLiteral("System"), QStringLiteral("R0001"), 255), QStringLiteral("first"));
        // The path is the same as before, so a reader that kept the first content would still
        // answer "first".
        write("[System]\r\nR0001=second\r\n");
        QCOMPARE(ReadIniValue(path, QStringLiteral("System"), QStringLiteral("R0001"), 255), QStringLiteral("second"));
        // With the file gone the lookup gives an empty string, neither an error nor the last value
        // read.
        QFile::remove(path);
        QCOMPARE(ReadIniValue(path, QStringLiteral("System"), QStringLiteral("R0001"), 255), QString());
    }

    void codePageRoundTrip()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(static_cast<char>(b));
        // Windows-1252 leaves five byte values undefined, 81 hex among them. They too must decode
        // to characters of their own, or they would not come back as the same bytes.
        QCOMPARE(Cp1252::encode(Cp1252::decode(all)), all);
        // The octal escape ends after three digits, whereas a hex escape would take the C after it
        // as one more digit. The Chinese character has no place in the code page and becomes a
        // question mark.
        QCOMPARE(Cp1252::encode(QStringLiteral("ºC \u2013 \u4e00")), QByteArray("\272C \x96 ?"));
    }
};

QTEST_GUILESS_MAIN(IniReaderTest)
#include "test_inireader.moc"
