#include "TextOrder.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

bool (*swedishTest)() = nullptr;

constexpr int kUndecided = 2;
constexpr char32_t kTableEnd = 0x800; // the characters of one or two UTF-8 bytes
constexpr char32_t kUnknown = 0xFFFFFFFF;

int sign(int c)
{
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Where two texts of n units first differ.
template <class Char> qsizetype firstDifference(const Char* a, const Char* b, qsizetype n)
{
    qsizetype i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr qsizetype step = sizeof(std::uint64_t) / sizeof(Char);
        std::uint64_t x;
        std::uint64_t y;
        for (; i + step <= n; i += step) {
            std::memcpy(&x, a + i, sizeof x);
            std::memcpy(&y, b + i, sizeof y);
            if (x != y)
                return i + std::countr_zero(x ^ y) / 8 / qsizetype(sizeof(Char));
        }
        if (i > 0 && i < n) { // the rest, as the last eight bytes
            const qsizetype last = n - step;
            std::memcpy(&x, a + last, sizeof x);
            std::memcpy(&y, b + last, sizeof y);
            return x != y ? last + std::countr_zero(x ^ y) / 8 / qsizetype(sizeof(Char)) : n;
        }
    }
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

bool continues(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// A text read character by character, in UTF-8 or UTF-16. Broken UTF-8 and
// characters of more than two bytes read as kUnknown, which has no place.
struct Utf8Text {
    const unsigned char* p;
    const unsigned char* end;

    bool atEnd() const { return p == end; }
    char32_t peek() const
    {
        const unsigned c = p[0];
        if (c < 0x80)
            return c;
        if (c >= 0xC2 && c <= 0xDF && end - p > 1 && (p[1] & 0xC0) == 0x80)
            return ((c & 0x1F) << 6) | (p[1] & 0x3F);
        return kUnknown;
    }
    char32_t next()
    {
        const char32_t c = peek();
        p += c < 0x80 || c == kUnknown ? 1 : 2;
        return c;
    }
};

struct Utf16Text {
    const char16_t* p;
    const char16_t* end;

    bool atEnd() const { return p == end; }
    char32_t peek() const { return *p; }
    char32_t next() { return *p++; }
};

// One alphabet: the collator, and for the characters of the table their
// place in it. The collator ignores case, compares base letters before
// accents and gives each of these characters one weight of each, without
// contractions; so the texts made of them compare as their sequences of
// places do, which spares the collator the common case.
struct Alphabet {
    // Base letter in bits 24-31, accent in 16-23, case-folded character in
    // 0-15; 0 for a character that the table leaves to the collator.
    using Place = std::uint32_t;

    QCollator collator;
    std::array<Place, kTableEnd> places{};

    explicit Alphabet(const QLocale& locale) : collator(locale)
    {
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setNumericMode(false);
        collator.setIgnorePunctuation(false);
        learnPlaces();
    }

    // The collator's own answers decide each place. A character that it
    // ignores, or that weighs as more than one letter (æ as "ae" in English,
    // ß as "ss"), stays out of the table.
    void learnPlaces()
    {
        auto text = [](char16_t c) { return QString(QChar(c)); };
        std::vector<char16_t> chars;
        const QString a = QStringLiteral("a");
        auto consider = [&](char16_t c) {
            // Against the empty text QCollator answers without asking ICU.
            if (collator.compare(a + QChar(c), a) != 0)
                chars.push_back(c);
        };
        for (char16_t c = 0; c < 0x80; ++c)
            consider(c);
        for (char16_t c = 0xA0; c <= 0xFF; ++c)
            consider(c);
        std::stable_sort(chars.begin(), chars.end(),
                         [&](char16_t x, char16_t y) { return collator.compare(text(x), text(y)) < 0; });
        if (chars.empty())
            return;
        const QString lowest = text(chars.front()); // sorts before every other character
        const QString highest(QChar(0xFFFD));       // sorts after every character here
        unsigned base = 0;
        unsigned accent = 0;
        QString last;
        for (char16_t c : chars) {
            const QString x = text(c);
            if (last.isEmpty()) {
                base = accent = 1;
            } else {
                const int order = collator.compare(x, last);
                if (order < 0)
                    return; // not a consistent order: leave the rest to the collator
                if (order > 0) {
                    // The letter after x decides between x and the last
                    // character only if the two share their base letter.
                    const bool sameBase = collator.compare(x + QLatin1Char('a'), last + QLatin1Char('b')) < 0;
                    // One letter sorts before its base letter followed by
                    // anything, and after every text on a lower base letter.
                    bool oneLetter = false;
                    if (sameBase)
                        oneLetter = collator.compare(x, last + lowest) < 0
                            && collator.compare(x + QLatin1Char('b'), last + QLatin1Char('a')) > 0;
                    else
                        oneLetter = collator.compare(x, last + highest) > 0;
                    if (!oneLetter)
                        continue;
                    if (sameBase) {
                        ++accent;
                    } else {
                        ++base;
                        accent = 1;
                    }
                    if (base > 0xFF || accent > 0xFF)
                        return;
                }
            }
            const char32_t folded = QChar::toCaseFolded(char32_t(c));
            if (folded > 0xFFFF)
                continue;
            places[c] = (base << 24) | (accent << 16) | folded;
            last = x;
        }
    }

    Place placeOf(char32_t c) const { return c < kTableEnd ? places[c] : 0; }

    // The order of two texts of table characters, or kUndecided when a
    // character outside the table comes before the order is known or right
    // after the first difference (a combining mark changes its letter).
    template <class Text> int quickCompare(Text a, Text b) const
    {
        int accents = 0;
        int folded = 0;
        for (;;) {
            if (a.atEnd() || b.atEnd()) {
                if (a.atEnd() && b.atEnd())
                    return accents ? accents : folded;
                const Text& longer = a.atEnd() ? b : a;
                if (!placeOf(longer.peek()))
                    return kUndecided;
                return a.atEnd() ? -1 : 1;
            }
            const Place pa = placeOf(a.next());
            const Place pb = placeOf(b.next());
            if (!pa || !pb)
                return kUndecided;
            if (pa == pb)
                continue;
            const int order = pa < pb ? -1 : 1;
            if ((pa ^ pb) >> 24) {
                if ((!a.atEnd() && !placeOf(a.peek())) || (!b.atEnd() && !placeOf(b.peek())))
                    return kUndecided;
                return order;
            }
            // Accents count only between texts of the same letters, and
            // letter case only between texts that the collator finds equal.
            if ((pa ^ pb) >> 16) {
                if (!accents)
                    accents = order;
            } else if (!folded) {
                folded = order;
            }
        }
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

    int quickCompareUtf16(const char16_t* a, qsizetype lengthA, const char16_t* b, qsizetype lengthB) const
    {
        const qsizetype same = firstDifference(a, b, std::min(lengthA, lengthB));
        if (same > 0 && !placeOf(a[same - 1]))
            return kUndecided;
        return quickCompare(Utf16Text{a + same, a + lengthA}, Utf16Text{b + same, b + lengthB});
    }

    // The place of the character of one or two bytes at i, and its length.
    Place placeAt(const unsigned char* text, qsizetype length, qsizetype i, qsizetype& size) const
    {
        const unsigned c = text[i];
        size = 1;
        if (c < 0x80)
            return places[c];
        if (c < 0xC2 || c > 0xDF || i + 1 >= length || !continues(text[i + 1]))
            return 0;
        size = 2;
        return places[((c & 0x1F) << 6) | (text[i + 1] & 0x3F)];
    }

    // The order when the texts part, after `same` equal bytes, at two
    // characters of different letters with table characters around them:
    // the commonest case, decided without the general walk.
    int partingCompareUtf8(const unsigned char* a, qsizetype lengthA, const unsigned char* b, qsizetype lengthB,
                           qsizetype same) const
    {
        if (same >= lengthA || same >= lengthB)
            return kUndecided;
        qsizetype at = same;
        if (continues(a[at]) || continues(b[at])) { // inside a character of two bytes
            if (at == 0 || a[at - 1] < 0xC2 || a[at - 1] > 0xDF)
                return kUndecided;
            --at;
        }
        qsizetype sizeA = 0;
        qsizetype sizeB = 0;
        const Place pa = placeAt(a, lengthA, at, sizeA);
        const Place pb = placeAt(b, lengthB, at, sizeB);
        if (!pa || !pb || !((pa ^ pb) >> 24))
            return kUndecided;
        qsizetype size = 0;
        if (at > 0) { // the character before, which might join them
            const bool ascii = a[at - 1] < 0x80;
            if (!ascii && (at < 2 || a[at - 2] < 0x80))
                return kUndecided;
            if (!placeAt(a, lengthA, at - (ascii ? 1 : 2), size))
                return kUndecided;
        }
        if ((at + sizeA < lengthA && !placeAt(a, lengthA, at + sizeA, size))
            || (at + sizeB < lengthB && !placeAt(b, lengthB, at + sizeB, size)))
            return kUndecided;
        return pa < pb ? -1 : 1;
    }

    // The order of texts of which the first `same` bytes are equal.
    int quickCompareUtf8(const unsigned char* a, qsizetype lengthA, const unsigned char* b, qsizetype lengthB,
                         qsizetype same) const
    {
        // Equal bytes are equal characters: the comparison starts with the
        // character in which the texts part, provided the one before it
        // cannot join it.
        while (same > 0 && ((same < lengthA && continues(a[same])) || (same < lengthB && continues(b[same]))))
            --same;
        if (same > 0) {
            const bool tableBefore = a[same - 1] < 0x80
                ? placeOf(a[same - 1]) != 0
                : same > 1 && a[same - 2] >= 0x80 && placeOf(Utf8Text{a + same - 2, a + same}.peek());
            if (!tableBefore)
                return kUndecided;
        }
        return quickCompare(Utf8Text{a + same, a + lengthA}, Utf8Text{b + same, b + lengthB});
    }
};

// Built at the first comparison in each alphabet, then found without the
// guard of a local static: the order is asked for at every comparison.
std::atomic<const Alphabet*> swedishAlphabet{nullptr};
std::atomic<const Alphabet*> englishAlphabet{nullptr};

Q_DECL_COLD_FUNCTION Q_NEVER_INLINE const Alphabet& makeAlphabet(bool swedish)
{
    if (swedish) {
        static const Alphabet alphabet(QLocale(QLocale::Swedish, QLocale::Sweden));
        swedishAlphabet.store(&alphabet, std::memory_order_release);
        return alphabet;
    }
    static const Alphabet alphabet(QLocale(QLocale::English, QLocale::UnitedStates));
    englishAlphabet.store(&alphabet, std::memory_order_release);
    return alphabet;
}

inline const Alphabet& alphabet()
{
    const bool swedish = swedishTest && swedishTest();
    const Alphabet* known = (swedish ? swedishAlphabet : englishAlphabet).load(std::memory_order_acquire);
    return known ? *known : makeAlphabet(swedish);
}

// The base letters of ASCII, ranked as both alphabets rank them: where two
// texts part at ASCII between ASCII, the order is the same in both, and the
// language need not be asked (it costs as much as the rest of such a
// comparison).
struct SharedAscii {
    std::array<std::uint8_t, 0x80> base{}; // 0: no place, or the alphabets differ

    // The order, or kUndecided.
    int compare(const unsigned char* a, qsizetype lengthA, const unsigned char* b, qsizetype lengthB,
                qsizetype same) const
    {
        if (same >= lengthA || same >= lengthB || (a[same] | b[same]) >= 0x80)
            return kUndecided;
        const unsigned ba = base[a[same]];
        const unsigned bb = base[b[same]];
        const auto known = [this](const unsigned char* text, qsizetype length, qsizetype i) {
            return i >= length || (text[i] < 0x80 && base[text[i]]);
        };
        if (ba == bb || !ba || !bb || (same > 0 && !known(a, lengthA, same - 1)) || !known(a, lengthA, same + 1)
            || !known(b, lengthB, same + 1))
            return kUndecided;
        return ba < bb ? -1 : 1;
    }
};

std::atomic<const SharedAscii*> sharedAscii{nullptr};

// Dense ranks of the base letters of ASCII in one alphabet.
std::array<std::uint8_t, 0x80> asciiBases(const Alphabet& alphabet)
{
    std::array<std::uint8_t, 0x80> out{};
    std::vector<unsigned> bases;
    for (char32_t c = 0; c < 0x80; ++c)
        if (const unsigned b = alphabet.places[c] >> 24)
            bases.push_back(b);
    std::sort(bases.begin(), bases.end());
    bases.erase(std::unique(bases.begin(), bases.end()), bases.end());
    for (char32_t c = 0; c < 0x80; ++c)
        if (const unsigned b = alphabet.places[c] >> 24)
            out[c] = static_cast<std::uint8_t>(std::lower_bound(bases.begin(), bases.end(), b) - bases.begin() + 1);
    return out;
}

Q_DECL_COLD_FUNCTION Q_NEVER_INLINE const SharedAscii& makeSharedAscii()
{
    static const SharedAscii shared = [] {
        SharedAscii s;
        const auto swedish = asciiBases(makeAlphabet(true));
        const auto english = asciiBases(makeAlphabet(false));
        for (size_t c = 0; c < s.base.size(); ++c)
            s.base[c] = swedish[c] == english[c] ? swedish[c] : 0;
        return s;
    }();
    sharedAscii.store(&shared, std::memory_order_release);
    return shared;
}

inline const SharedAscii& asciiInBoth()
{
    const SharedAscii* known = sharedAscii.load(std::memory_order_acquire);
    return known ? *known : makeSharedAscii();
}

// What the table and the collator answer beyond the commonest case.
Q_NEVER_INLINE int compareUtf16(const Alphabet& order, QStringView a, QStringView b)
{
    const int fast = order.quickCompareUtf16(a.utf16(), a.size(), b.utf16(), b.size());
    return fast != kUndecided ? fast : order.compare(a.toString(), b.toString());
}

Q_NEVER_INLINE int compareUtf8(const Alphabet& order, const char* a, qsizetype lengthA, const char* b,
                               qsizetype lengthB, qsizetype same)
{
    const int fast = order.quickCompareUtf8(reinterpret_cast<const unsigned char*>(a), lengthA,
                                            reinterpret_cast<const unsigned char*>(b), lengthB, same);
    return fast != kUndecided ? fast : order.compare(QString::fromUtf8(a, lengthA), QString::fromUtf8(b, lengthB));
}

} // namespace

void TextOrder::setSwedishTest(bool (*isSwedish)())
{
    swedishTest = isSwedish;
}

int TextOrder::compare(QStringView a, QStringView b)
{
    return compareUtf16(alphabet(), a, b);
}

int TextOrder::compareUtf8(const char* a, qsizetype lengthA, const char* b, qsizetype lengthB)
{
    const auto* ua = reinterpret_cast<const unsigned char*>(a);
    const auto* ub = reinterpret_cast<const unsigned char*>(b);
    const qsizetype same = firstDifference(ua, ub, std::min(lengthA, lengthB));
    const int ascii = asciiInBoth().compare(ua, lengthA, ub, lengthB, same);
    if (ascii != kUndecided)
        return ascii;
    const Alphabet& order = alphabet();
    const int parting = order.partingCompareUtf8(ua, lengthA, ub, lengthB, same);
    return parting != kUndecided ? parting : ::compareUtf8(order, a, lengthA, b, lengthB, same);
}
