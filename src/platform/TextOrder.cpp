#include "TextOrder.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

bool (*swedishTest)() = nullptr;

constexpr int kUndecided = 2;

int sign(int c)
{
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

unsigned asciiLower(unsigned c)
{
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

// One alphabet: the collator, and each ASCII character's place in it. The
// collator ignores case and gives every non-control ASCII character a weight
// of its own, without contractions, so two ASCII texts compare as their
// sequences of places do; that spares the collator the common case.
struct Alphabet {
    QCollator collator;
    unsigned char place[128] = {}; // 0: ignored by the collator (controls)

    explicit Alphabet(const QLocale& locale) : collator(locale)
    {
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setNumericMode(false);
        collator.setIgnorePunctuation(false);
        std::vector<QChar> chars;
        const QString a = QStringLiteral("a");
        for (char16_t c = 0; c < 128; ++c) {
            // Against the empty text QCollator answers without asking ICU.
            if (collator.compare(a + QChar(c), a) != 0)
                chars.push_back(QChar(c));
        }
        std::stable_sort(chars.begin(), chars.end(), [this](const QChar& a, const QChar& b) {
            return collator.compare(QStringView(&a, 1), QStringView(&b, 1)) < 0;
        });
        unsigned char next = 0;
        for (size_t i = 0; i < chars.size(); ++i) {
            if (i == 0 || collator.compare(QStringView(&chars[i - 1], 1), QStringView(&chars[i], 1)) != 0)
                ++next;
            place[chars[i].unicode()] = next;
        }
    }

    // The order of two ASCII texts, or kUndecided when either holds a
    // character outside ASCII (it may combine with its neighbour) or one
    // that the collator ignores.
    template <class Char> int asciiCompare(const Char* a, qsizetype lengthA, const Char* b, qsizetype lengthB) const
    {
        const qsizetype common = std::min(lengthA, lengthB);
        int folded = 0;
        qsizetype i = 0;
        int result = 0;
        for (; i < common; ++i) {
            const unsigned ca = static_cast<unsigned>(a[i]);
            const unsigned cb = static_cast<unsigned>(b[i]);
            if (ca >= 128 || cb >= 128 || !place[ca] || !place[cb])
                return kUndecided;
            if (ca == cb)
                continue;
            if (place[ca] != place[cb]) {
                result = place[ca] < place[cb] ? -1 : 1;
                ++i;
                break;
            }
            if (!folded && asciiLower(ca) != asciiLower(cb))
                folded = asciiLower(ca) < asciiLower(cb) ? -1 : 1;
        }
        for (qsizetype j = i; j < lengthA; ++j)
            if (static_cast<unsigned>(a[j]) >= 128)
                return kUndecided;
        for (qsizetype j = i; j < lengthB; ++j)
            if (static_cast<unsigned>(b[j]) >= 128)
                return kUndecided;
        if (result != 0)
            return result;
        if (lengthA != lengthB)
            return lengthA < lengthB ? -1 : 1;
        return folded;
    }

    // Takes its own copies, so folding works in place.
    int compare(QString a, QString b) const
    {
        const QString fa = std::move(a).toCaseFolded();
        const QString fb = std::move(b).toCaseFolded();
        if (fa == fb)
            return 0;
        const int c = collator.compare(fa, fb);
        return c != 0 ? sign(c) : sign(fa.compare(fb));
    }
};

const Alphabet& alphabet()
{
    if (swedishTest && swedishTest()) {
        static const Alphabet swedish(QLocale(QLocale::Swedish, QLocale::Sweden));
        return swedish;
    }
    static const Alphabet english(QLocale(QLocale::English, QLocale::UnitedStates));
    return english;
}

} // namespace

void TextOrder::setSwedishTest(bool (*isSwedish)())
{
    swedishTest = isSwedish;
}

int TextOrder::compare(QStringView a, QStringView b)
{
    const Alphabet& order = alphabet();
    const int fast = order.asciiCompare(a.utf16(), a.size(), b.utf16(), b.size());
    return fast != kUndecided ? fast : order.compare(a.toString(), b.toString());
}

int TextOrder::compareUtf8(const char* a, qsizetype lengthA, const char* b, qsizetype lengthB)
{
    const Alphabet& order = alphabet();
    const auto* ua = reinterpret_cast<const unsigned char*>(a);
    const auto* ub = reinterpret_cast<const unsigned char*>(b);
    const int fast = order.asciiCompare(ua, lengthA, ub, lengthB);
    if (fast != kUndecided)
        return fast;
    return order.compare(QString::fromUtf8(a, lengthA), QString::fromUtf8(b, lengthB));
}
