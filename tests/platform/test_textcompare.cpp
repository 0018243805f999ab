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
    // The upper bound of bounded() is excluded, so this gives 0 to maxLength pieces. The length
    // counts pieces, not QChars: the emoji alone adds two.
    const int length = rng.bounded(maxLength + 1);
    for (int i = 0; i < length; ++i)
        text += QString::fromUtf8(kPieces[rng.bounded(int(std::size(kPieces)))]);
    return text;
}

// A pattern that often matches the text: a part of it in either case,
// wildcards around and inside, or a random one.
QString patternFor(QRandomGenerator& rng, const QString& text)
{
    // About one pattern in four is unrelated to the text. An empty text has to go this way as
    // well, since there is no position in it to cut a part from.
    if (rng.bounded(4) == 0 || text.isEmpty())
        return randomText(rng, 4);
    const qsizetype from = rng.bounded(int(text.size()));
    // Takes one to four QChars, fewer at the end of the text. Positions count UTF-16 units, so the
    // cut may fall inside a surrogate pair.
    QString part = text.mid(from, rng.bounded(1, 5));
    part = rng.bounded(2) ? part.toUpper() : part.toLower();
    // The size is read after the case change because that can lengthen the part: ß in upper case
    // is SS.
    if (!part.isEmpty() && rng.bounded(3) == 0)
        part[rng.bounded(int(part.size()))] = QLatin1Char('_');
    // Two times in three there is a percent sign at this end, and the other end is drawn
    // separately, so patterns tied to one end, both or neither all occur.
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
        QTest::addColumn<QString>("escape");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matches");
        // Two rows worth tracing: in "a__b" the emoji is a surrogate pair, so it uses up both
        // underscores. In "%ab%ö" the only ö of "xxabyyaböx" has an x after it, so the match fails
        // from the first ab and from the second.
        const struct {
            const char* name;
            const char* pattern;
            const char* escape;
            const char* text;
            bool matches;
        } cases[] = {
            {"Swedish letters in the other case", "%ÄTTIK%", "", "Ättiksyra", true},
            {"å is not a", "%anga%", "", "Ånga", false},
            {"é ü", "crème mü%", "", "CRÈME MÜLLER", true},
            {"_ takes one letter å", "_nga", "", "ånga", true},
            {"_ takes one character of three bytes", "zn _ x", "", "Zn – x", true},
            {"_ does not take the two parts of a decomposed å", "_nga", "", "a\u030Anga", false},
            {"Kelvin sign folds onto k", "%k%", "", "1 \u212A", true},
            {"final ς folds onto σ", "%ς", "", "ΑΣ", true},
            {"character beyond the basic plane is two for _", "a__b", "", "a😀b", true},
            {"empty pattern", "", "", "", true},
            {"final percent takes the rest", "ä%", "", "ä中😀", true},
            {"no match after backtracking", "%ab%ö", "", "xxabyyaböx", false},
            {"escaped percent is literal", "%ä\\%%", "\\", "50 Ä%", true},
            {"escaped percent is not a wildcard", "%ä\\%%", "\\", "50 Äx", false},
            {"escaped letter", "%\\Ö%", "\\", "Smör", true},
        };
        for (const auto& c : cases)
            QTest::newRow(c.name) << QString::fromUtf8(c.pattern) << QString::fromUtf8(c.escape)
                                  << QString::fromUtf8(c.text) << c.matches;
    }

    void matches()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, escape);
        QFETCH(QString, text);
        QFETCH(bool, matches);
        // Rows without an escape pass the null QChar; escape[0] needs a string that is not empty.
        const LikePattern like(pattern, escape.isEmpty() ? QChar() : escape[0]);
        const QByteArray utf8 = text.toUtf8();
        // Both readings are held to the expected value of the row, so they cannot pass by agreeing
        // on a wrong answer.
        QCOMPARE(like.matches(text), matches);
        QCOMPARE(like.matchesUtf8(utf8.constData(), int(utf8.size())), matches);
    }

    // Stored bytes that are not good UTF-8 match as their decoded text does.
    void brokenUtf8MatchesAsDecoded_data()
    {
        // There is no column for the result: the test only asks that both readings of the bytes
        // agree.
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QByteArray>("text");
        // The literal is split because a, b and c are hex digits and would otherwise be read as
        // part of the last escape. Decoding drops a mark at the very start, so the a of the
        // pattern has to meet the a of the text.
        QTest::newRow("byte-order mark at the start") << "a%"
                                                      << QByteArray("\xef\xbb\xbf"
                                                                    "abc");
        // Inside the text the mark is kept as a character, and the underscore has to take it.
        QTest::newRow("byte-order mark inside") << "a_b"
                                                << QByteArray("a\xef\xbb\xbf"
                                                              "b");
        // C3 opens a two-byte sequence whose second byte never comes.
        QTest::newRow("cut sequence") << "%_" << QByteArray("a\xc3");
        QTest::newRow("lone continuation byte") << "a_b"
                                                << QByteArray("a\xa5"
                                                              "b");
        // A single underscore takes exactly one QChar, so the result depends on how many
        // replacement characters the bad bytes become. Both readings must count them alike.
        QTest::newRow("overlong") << "_" << QByteArray("\xe0\x80\x80");
        // These bytes would encode a surrogate, which UTF-8 does not allow, so they have to be
        // treated as broken and not as one character.
        QTest::newRow("surrogate") << "x_" << QByteArray("x\xed\xa0\x80");
        // This sequence is valid, but it decodes to two QChars, so one underscore is too few for
        // it in either reading.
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
        // The fixed seed gives the same texts and patterns on each run, so a failure can be
        // repeated.
        QRandomGenerator rng(7);
        for (int i = 0; i < 50000; ++i) {
            const QString text = randomText(rng, 8);
            const QString pattern = patternFor(rng, text);
            // The backslash is also among the pieces, so with this escape some patterns contain
            // escaped characters, and without it the same character turns up with no escape set.
            const QChar escape = rng.bounded(4) == 0 ? QLatin1Char('\\') : QChar();
            const LikePattern like(pattern, escape);
            const QByteArray utf8 = text.toUtf8();
            // The text is decoded again from its bytes so that both calls start from the same
            // input.
            const bool decoded = like.matches(QString::fromUtf8(utf8)); // without a leading byte-order mark
            // The right answer for a generated pair is not known, so only agreement is checked;
            // the table above covers correctness. On failure the message shows the pattern and the
            // text.
            QVERIFY2(like.matchesUtf8(utf8.constData(), int(utf8.size())) == decoded,
                     (pattern + QStringLiteral(" | ") + text).toUtf8().constData());
        }
    }
};

QTEST_MAIN(TextCompareTest)
#include "test_textcompare.moc"
