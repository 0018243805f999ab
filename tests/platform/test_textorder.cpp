// The alphabetical order of texts: the quick comparison of texts of ASCII
// and Latin-1 letters must give what the collator gives, in both alphabets
// and in both encodings, and hand everything else to the collator.

#include "platform/TextOrder.h"
#include "state/Globals.h"

#include <QCollator>
#include <QRandomGenerator>
#include <QtTest>

namespace {

int sign(int c)
{
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QCollator makeCollator(const QLocale& locale)
{
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// What the order is defined as: equal when equal case-folded, else the
// collator, else the folded characters.
int expected(const QString& language, const QString& a, const QString& b)
{
    const QString fa = a.toCaseFolded();
    const QString fb = b.toCaseFolded();
    if (fa == fb)
        return 0;
    static const QCollator swedish = makeCollator(QLocale(QLocale::Swedish, QLocale::Sweden));
    static const QCollator english = makeCollator(QLocale(QLocale::English, QLocale::UnitedStates));
    const QCollator& collator = language == QLatin1String("Svenska") ? swedish : english;
    const int c = sign(collator.compare(fa, fb));
    return c != 0 ? c : sign(fa.compare(fb));
}

// Both orders of a pair, in both encodings, against the definition; the
// message names the pair.
QByteArray disagreement(const QString& language, const QString& a, const QString& b)
{
    const int want = expected(language, a, b);
    const QByteArray ua = a.toUtf8();
    const QByteArray ub = b.toUtf8();
    const int got[4] = {sign(TextOrder::compare(a, b)), -sign(TextOrder::compare(b, a)),
                        sign(TextOrder::compareUtf8(ua.constData(), ua.size(), ub.constData(), ub.size())),
                        -sign(TextOrder::compareUtf8(ub.constData(), ub.size(), ua.constData(), ua.size()))};
    for (int g : got)
        if (g != want)
            return language.toUtf8() + ": \"" + ua + "\" | \"" + ub + "\": want " + QByteArray::number(want) + ", got "
                + QByteArray::number(got[0]) + " " + QByteArray::number(got[1]) + " " + QByteArray::number(got[2]) + " "
                + QByteArray::number(got[3]);
    return {};
}

// Pieces of generated texts: mostly what the table knows, and the
// neighbours where it must give way.
const char* const kPieces[] = {
    // ASCII
    "a", "b", "e", "o", "u", "y", "z", "A", "E", "O", "U", "Y", "Z", "h", "s", "t", " ", "-", "1", "9", "%", "(",
    // Swedish letters and their neighbours in either alphabet
    "\u00e5", "\u00e4", "\u00f6", "\u00c5", "\u00c4", "\u00d6", "\u00e9", "\u00c9", "\u00e8", "\u00fc", "\u00dc",
    "\u00e6", "\u00c6", "\u00f8", "\u00d8", "\u00fd", "\u00ff", "\u00f4",
    // characters that weigh as two letters, or like another one
    "\u00df", "\u00fe", "\u00de", "\u00bd", "\u00aa", "\u00b5", "\u00a0", "\u00ad",
    // combining marks: ring, diaeresis, acute
    "\u030a", "\u0308", "\u0301",
    // other scripts and signs, a control character
    "\u03b1", "\u03bc", "\u044f", "\u4e2d", "\u2013", "\u212a", "\U0001F600", "\u0001"};

// A text as its pieces, so that changes keep characters whole.
QStringList randomText(QRandomGenerator& rng, int maxLength = 7)
{
    const int common = 23; // the ASCII pieces
    const int table = 41;  // and those the table is meant to know
    const int all = int(std::size(kPieces));
    QStringList text;
    const int length = rng.bounded(maxLength + 1);
    for (int i = 0; i < length; ++i) {
        const int roll = rng.bounded(100);
        const int piece = roll < 55 ? rng.bounded(common) : (roll < 90 ? rng.bounded(table) : rng.bounded(all));
        text << QString::fromUtf8(kPieces[piece]);
    }
    return text;
}

// A text near the given one: a piece changed, added or removed, a letter in
// the other case, more pieces at the end, or another text.
QStringList nearText(QRandomGenerator& rng, QStringList text)
{
    const qsizetype at = text.isEmpty() ? 0 : rng.bounded(int(text.size()));
    const bool none = text.isEmpty();
    switch (rng.bounded(6)) {
    case 0:
        text.insert(at, randomText(rng, 1).value(0, QStringLiteral("a")));
        return text;
    case 1:
        if (!none)
            text.removeAt(at);
        return text;
    case 2:
        if (!none)
            text[at] = randomText(rng, 1).value(0, QStringLiteral("b"));
        return text;
    case 3:
        if (!none)
            text[at] = text[at].toUpper();
        return text;
    case 4:
        return text + randomText(rng);
    default:
        return randomText(rng);
    }
}

} // namespace

class TextOrderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { ResetGlobals(); }

    void agreesWithTheCollator_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        const char* const pairs[][2] = {
            {"abc", "ABD"},
            {"Abc", "abc"},
            {"ab", "abc"},
            {"a-b", "ab"},
            {"a b", "ab"},
            {"a b", "a-b"},
            {"a+", "a-"},
            {"10%", "5%"},
            {"2-propanol", "Aceton"},
            {"x_y", "x.y"},
            {"(a)", "a"},
            {"H2SO4", "h2so4"},
            {"Z", "\xc3\x85"},
            {"zz", "\xc3\xa4"},
            {"\xc3\xb6l", "\xc3\xa4pple"},
            {"o", "\xc3\xb6"},
            {"a\x01", "a"},
            {"a\001c", "ab"},
            {"a\xcc\x8a", "\xc3\xa5"},
            {"a\xcc\212b", "ab"},
            {"", "a"},
            {"", ""},
            {"~", "a"},
            {"tab\tx", "tab x"},
            // Swedish letters: after z in Swedish, with a and o in English
            {"å", "ä"},
            {"ä", "ö"},
            {"Ångest", "ängel"},
            {"Öl", "ol"},
            {"ÖL", "öl"},
            {"ÅÄÖ", "åäö"},
            {"ättika", "Attika"},
            {"äb", "ac"},
            {"Zink", "Öl"},
            // accents count only after the letters
            {"é", "e"},
            {"éa", "eb"},
            {"éb", "ea"},
            {"Crème", "Créme"},
            {"Müller", "Muller"},
            {"Müller", "Myller"},
            {"Müller", "Mziller"},
            {"ü", "y"},
            {"Ü", "ü"},
            // ä and æ, ö and ø: one letter in Swedish
            {"æ", "ä"},
            {"æb", "äa"},
            {"ø", "ö"},
            {"øl", "öm"},
            // one character weighing as two letters
            {"æble", "aeble"},
            {"æf", "af"},
            {"straße", "strasse"},
            {"þa", "tha"},
            {"½", "1/2"},
            // equal to the collator, not folded
            {"ª", "a"},
            {"a\xc2\xa0"
             "b",
             "a b"},
            {"µ", "μ"},
            // combining marks right after the first difference
            {"ab\xcc\x8a", "aå"},
            {"o\xcc\x88l", "öl"},
            {"u\xcc\x88", "y"},
            {"å",
             "a\xcc\x8a"
             "a"},
            // other scripts
            {"α", "a"},
            {"Zn – x", "Zn - x"},
            {"\xe2\x84\xaa", "k"},
            {"😀", "å"},
        };
        for (const auto& pair : pairs)
            QTest::newRow((QByteArray(pair[0]) + " | " + pair[1]).constData())
                << QString::fromUtf8(pair[0]) << QString::fromUtf8(pair[1]);
    }

    void agreesWithTheCollator()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        for (const char* language : {"Svenska", "English"}) {
            gSprak = QLatin1String(language);
            const int want = expected(gSprak, a, b);
            const QByteArray ua = a.toUtf8();
            const QByteArray ub = b.toUtf8();
            QCOMPARE(sign(TextOrder::compare(a, b)), want);
            QCOMPARE(sign(TextOrder::compare(b, a)), -want);
            QCOMPARE(sign(TextOrder::compareUtf8(ua.constData(), ua.size(), ub.constData(), ub.size())), want);
        }
    }

    // Many texts near each other, so that the first difference falls on
    // every kind of character, before and after the others.
    void agreesWithTheCollatorOnGeneratedTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("Svenska") << "Svenska";
        QTest::newRow("English") << "English";
    }

    void agreesWithTheCollatorOnGeneratedTexts()
    {
        QFETCH(QString, language);
        gSprak = language;
        QRandomGenerator rng(20);
        for (int i = 0; i < 40000; ++i) {
            const QStringList a = randomText(rng);
            const QByteArray failure = disagreement(language, a.join(QString()), nearText(rng, a).join(QString()));
            QVERIFY2(failure.isEmpty(), failure.constData());
        }
    }

    // UTF-8 from the file as it is, broken sequences too: the order of what
    // decoding makes of them.
    void brokenUtf8IsOrderedAsDecoded_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::newRow("cut after the lead byte") << QByteArray("a\xc3") << QByteArray("a\xc3\xa5");
        QTest::newRow("lone continuation byte") << QByteArray("\xa5z") << QByteArray("az");
        QTest::newRow("overlong") << QByteArray("\xc1\x81") << QByteArray("A");
        QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf"
                                                       "b")
                                         << QByteArray("a");
        QTest::newRow("surrogate") << QByteArray("x\xed\xa0\x80") << QByteArray("x");
    }

    void brokenUtf8IsOrderedAsDecoded()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        for (const char* language : {"Svenska", "English"}) {
            gSprak = QLatin1String(language);
            const int want = expected(gSprak, QString::fromUtf8(a), QString::fromUtf8(b));
            QCOMPARE(sign(TextOrder::compareUtf8(a.constData(), a.size(), b.constData(), b.size())), want);
            QCOMPARE(sign(TextOrder::compareUtf8(b.constData(), b.size(), a.constData(), a.size())), -want);
        }
    }
};

QTEST_MAIN(TextOrderTest)
#include "test_textorder.moc"
