// The alphabetical order of texts: the quick comparison of ASCII texts must
// give what the collator gives, in both alphabets and in both encodings.

#include "platform/TextOrder.h"
#include "state/Globals.h"

#include <QCollator>
#include <QtTest>

namespace {

int sign(int c)
{
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// What the order is defined as: equal when equal case-folded, else the
// collator, else the folded characters.
int expected(const QString& language, const QString& a, const QString& b)
{
    const QString fa = a.toCaseFolded();
    const QString fb = b.toCaseFolded();
    if (fa == fb)
        return 0;
    QCollator collator(language == QLatin1String("Svenska") ? QLocale(QLocale::Swedish, QLocale::Sweden)
                                                            : QLocale(QLocale::English, QLocale::UnitedStates));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const int c = sign(collator.compare(fa, fb));
    return c != 0 ? c : sign(fa.compare(fb));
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
};

QTEST_MAIN(TextOrderTest)
#include "test_textorder.moc"
