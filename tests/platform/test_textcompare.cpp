// LIKE ignoring letter case: what the stored UTF-8 matches must be what its
// decoded text matches, whichever way the bytes are read.

#include "platform/TextCompare.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

using TextCompare::LikePattern;

// Pieces of generated texts and patterns: letters in both cases, the
// wildcards and the escape, and characters of one to four UTF-8 bytes
// (a combining ring, the Kelvin sign, an en dash, a byte-order mark).
const char* const kPieces[] = {
    "a", "b", "k", "K", "s", "z", "Z", " ", "%", "_",        "\\",           "å", "Å", "ä",  "Ä", "ö",           "Ö",
    "é", "ü", "Ü", "ß", "ÿ", "µ", "Σ", "σ", "ς", "\xcc\x8a", "\xe2\x84\xaa", "–", "ẞ", "中", "😀", "\xef\xbb\xbf"};

QString randomText(QRandomGenerator& rng, int maxLength)
{
    QString text;
    const int length = rng.bounded(maxLength + 1);
    for (int i = 0; i < length; ++i)
        text += QString::fromUtf8(kPieces[rng.bounded(int(std::size(kPieces)))]);
    return text;
}

// A pattern that often matches the text: a part of it in either case,
// wildcards around and inside, or a random one.
QString patternFor(QRandomGenerator& rng, const QString& text)
{
    if (rng.bounded(4) == 0 || text.isEmpty())
        return randomText(rng, 4);
    const qsizetype from = rng.bounded(int(text.size()));
    QString part = text.mid(from, rng.bounded(1, 5));
    part = rng.bounded(2) ? part.toUpper() : part.toLower();
    if (!part.isEmpty() && rng.bounded(3) == 0)
        part[rng.bounded(int(part.size()))] = QLatin1Char('_');
    const QString before = rng.bounded(3) ? QStringLiteral("%") : QString();
    const QString after = rng.bounded(3) ? QStringLiteral("%") : QString();
    return before + part + after;
}

} // namespace

class TextCompareTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void matches_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matches");
        QTest::newRow("Swedish letters in the other case") << "%ÄTTIK%"
                                                           << "Ättiksyra" << true;
        QTest::newRow("å is not a") << "%anga%"
                                    << "Ånga" << false;
        QTest::newRow("é ü") << "crème mü%"
                             << "CRÈME MÜLLER" << true;
        QTest::newRow("_ takes one letter å") << "_nga"
                                              << "ånga" << true;
        QTest::newRow("_ takes one character of three bytes") << "zn _ x"
                                                              << "Zn – x" << true;
        QTest::newRow("_ does not take the two parts of a decomposed å") << "_nga"
                                                                         << "a\u030Anga" << false;
        QTest::newRow("Kelvin sign folds onto k") << "%k%"
                                                  << "1 \u212A" << true;
        QTest::newRow("final ς folds onto σ") << "%ς"
                                              << "ΑΣ" << true;
        QTest::newRow("character beyond the basic plane is two for _") << "a__b"
                                                                       << "a😀b" << true;
        QTest::newRow("empty pattern") << ""
                                       << "" << true;
        QTest::newRow("final percent takes the rest") << "ä%"
                                                      << "ä中😀" << true;
        QTest::newRow("no match after backtracking") << "%ab%ö"
                                                     << "xxabyyaböx" << false;
    }

    void matches()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(bool, matches);
        const LikePattern like(pattern);
        const QByteArray utf8 = text.toUtf8();
        QCOMPARE(like.matches(text), matches);
        QCOMPARE(like.matchesUtf8(utf8.constData(), int(utf8.size())), matches);
    }

    void escapeMakesTheWildcardLiteral()
    {
        const LikePattern like(QStringLiteral("%ä\\%%"), QLatin1Char('\\'));
        for (const auto& [text, matches] : {std::pair{"50 Ä%", true}, std::pair{"50 Äx", false}}) {
            QCOMPARE(like.matchesUtf8(text, int(qstrlen(text))), matches);
            QCOMPARE(like.matches(QString::fromUtf8(text)), matches);
        }
    }

    // Stored bytes that are not good UTF-8 match as their decoded text does.
    void brokenUtf8MatchesAsDecoded_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("byte-order mark at the start") << "a%"
                                                      << QByteArray("\xef\xbb\xbf"
                                                                    "abc");
        QTest::newRow("byte-order mark inside") << "a_b"
                                                << QByteArray("a\xef\xbb\xbf"
                                                              "b");
        QTest::newRow("cut sequence") << "%_" << QByteArray("a\xc3");
        QTest::newRow("lone continuation byte") << "a_b"
                                                << QByteArray("a\xa5"
                                                              "b");
        QTest::newRow("overlong") << "_" << QByteArray("\xe0\x80\x80");
        QTest::newRow("surrogate") << "x_" << QByteArray("x\xed\xa0\x80");
        QTest::newRow("four bytes") << "_" << QByteArray("\xf0\x9f\x98\x80");
    }

    void brokenUtf8MatchesAsDecoded()
    {
        QFETCH(QString, pattern);
        QFETCH(QByteArray, text);
        const LikePattern like(pattern);
        QCOMPARE(like.matchesUtf8(text.constData(), int(text.size())), like.matches(QString::fromUtf8(text)));
    }

    void utf8AgreesWithDecodedOnGeneratedTexts()
    {
        QRandomGenerator rng(7);
        for (int i = 0; i < 50000; ++i) {
            const QString text = randomText(rng, 8);
            const QString pattern = patternFor(rng, text);
            const QChar escape = rng.bounded(4) == 0 ? QLatin1Char('\\') : QChar();
            const LikePattern like(pattern, escape);
            const QByteArray utf8 = text.toUtf8();
            const bool decoded = like.matches(QString::fromUtf8(utf8)); // without a leading byte-order mark
            QVERIFY2(like.matchesUtf8(utf8.constData(), int(utf8.size())) == decoded,
                     (pattern + QStringLiteral(" | ") + text).toUtf8().constData());
        }
    }
};

QTEST_MAIN(TextCompareTest)
#include "test_textcompare.moc"
