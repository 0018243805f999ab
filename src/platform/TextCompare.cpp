#include "TextCompare.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr int kUndecided = 2;
constexpr char32_t kUnknown = 0xFFFFFFFF;

// The case folding of every character of one or two UTF-8 bytes.
const std::array<char16_t, 0x800>& foldTable()
{
    static const std::array<char16_t, 0x800> table = [] {
        std::array<char16_t, 0x800> t{};
        for (char32_t c = 0; c < t.size(); ++c)
            t[c] = static_cast<char16_t>(QChar::toCaseFolded(c));
        return t;
    }();
    return table;
}

bool continues(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// A case-folded text, one UTF-16 unit at each position.
struct FoldedText {
    const QString& s;
    bool atEnd(qsizetype i) const { return i >= s.size(); }
    char32_t read(qsizetype i, qsizetype& after) const
    {
        after = i + 1;
        return s[i].unicode();
    }
    qsizetype after(qsizetype i) const { return i + 1; }
    qsizetype skipUnlike(qsizetype i, char16_t) const { return i; }
};

// UTF-8, folded as it is read. Each character of the basic plane is one
// UTF-16 unit in the decoded text too, so "_" takes the same characters;
// what decoding would turn into something else (a leading byte-order mark,
// broken or overlong sequences) or into two units reads as kUnknown.
struct FoldingUtf8 {
    const unsigned char* s;
    qsizetype size;
    const std::array<char16_t, 0x800>& folds;

    bool atEnd(qsizetype i) const { return i >= size; }
    char32_t read(qsizetype i, qsizetype& after) const
    {
        const unsigned c = s[i];
        if (c < 0x80) {
            after = i + 1;
            return folds[c];
        }
        if (c >= 0xC2 && c < 0xE0) {
            if (i + 1 >= size || !continues(s[i + 1]))
                return kUnknown;
            after = i + 2;
            return folds[((c & 0x1F) << 6) | (s[i + 1] & 0x3F)];
        }
        if (c >= 0xE0 && c < 0xF0) {
            if (i + 2 >= size || !continues(s[i + 1]) || !continues(s[i + 2]))
                return kUnknown;
            const char32_t u = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            if (u < 0x800 || (u >= 0xD800 && u < 0xE000) || (u == 0xFEFF && i == 0))
                return kUnknown;
            after = i + 3;
            return QChar::toCaseFolded(u);
        }
        return kUnknown;
    }
    // Only for a character already read.
    qsizetype after(qsizetype i) const { return i + (s[i] < 0x80 ? 1 : (s[i] < 0xE0 ? 2 : 3)); }
    // The first position from i that may read as ch: ASCII folds only onto
    // ASCII, and onto itself but for the capitals.
    qsizetype skipUnlike(qsizetype i, char16_t ch) const
    {
        // Eight bytes at a time while none is outside ASCII or may be ch.
        constexpr std::uint64_t ones = 0x0101010101010101;
        constexpr std::uint64_t highs = 0x8080808080808080;
        const bool letter = ch >= 'a' && ch <= 'z';
        const std::uint64_t want = ch < 0x80 ? ones * ch : 0;
        const std::uint64_t capitals = letter ? ones * 0x20 : 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t x;
            std::memcpy(&x, s + i, sizeof x);
            const std::uint64_t v = (x | capitals) ^ want;
            if ((x & highs) || (ch < 0x80 && ((v - ones) & ~v & highs)))
                break;
        }
        if (ch >= 0x80) {
            while (i < size && s[i] < 0x80)
                ++i;
        } else if (letter) {
            while (i < size && s[i] < 0x80 && (s[i] | 0x20) != ch)
                ++i;
        } else {
            while (i < size && s[i] < 0x80 && s[i] != ch)
                ++i;
        }
        return i;
    }
};

} // namespace

TextCompare::LikePattern::LikePattern(const QString& pattern, QChar escape) : m_escape(escape)
{
    const QString folded = pattern.toCaseFolded();
    const QChar esc = escape.toCaseFolded();
    m_tokens.reserve(folded.size());
    for (qsizetype i = 0; i < folded.size(); ++i) {
        const QChar c = folded[i];
        if (!esc.isNull() && c == esc && i + 1 < folded.size()) {
            m_tokens.push_back({Token::Literal, folded[++i].unicode()});
        } else if (c == QLatin1Char('%')) {
            if (m_tokens.empty() || m_tokens.back().kind != Token::Any)
                m_tokens.push_back({Token::Any, 0});
        } else if (c == QLatin1Char('_')) {
            m_tokens.push_back({Token::One, 0});
        } else {
            m_tokens.push_back({Token::Literal, c.unicode()});
        }
    }
}

// 1 or 0, or kUndecided when the text reads a character as kUnknown.
template <class Text> int TextCompare::LikePattern::match(const Text& s) const
{
    // Greedy match with backtracking to the last "%": linear for the
    // "%text%" patterns the search builds.
    const size_t n = m_tokens.size();
    size_t p = 0;
    qsizetype i = 0;
    size_t starP = SIZE_MAX;
    qsizetype starI = 0;
    while (!s.atEnd(i)) {
        if (p < n && m_tokens[p].kind == Token::Any) {
            if (++p == n)
                return 1; // a final "%" takes the rest
            starP = p;
            starI = i;
            continue;
        }
        if (p == starP && m_tokens[p].kind == Token::Literal) {
            // A new try after "%" starts only where its first letter may be.
            i = starI = s.skipUnlike(i, m_tokens[p].ch);
            if (s.atEnd(i))
                break;
        }
        qsizetype after = i;
        const char32_t c = s.read(i, after);
        if (c == kUnknown)
            return kUndecided;
        if (p < n && (m_tokens[p].kind == Token::One || (m_tokens[p].kind == Token::Literal && m_tokens[p].ch == c))) {
            ++p;
            i = after;
            continue;
        }
        if (starP != SIZE_MAX) {
            p = starP;
            i = starI = s.after(starI);
            continue;
        }
        return 0;
    }
    while (p < n && m_tokens[p].kind == Token::Any)
        ++p;
    return p == n ? 1 : 0;
}

bool TextCompare::LikePattern::matches(const QString& text) const
{
    const QString s = text.toCaseFolded();
    return match(FoldedText{s}) == 1;
}

bool TextCompare::LikePattern::matchesUtf8(const char* text, int length) const
{
    const int quick = match(FoldingUtf8{reinterpret_cast<const unsigned char*>(text), length, foldTable()});
    if (quick != kUndecided)
        return quick == 1;
    // Folded in place: the decoded text is a copy of its own already.
    const QString s = QString::fromUtf8(text, length).toCaseFolded();
    return match(FoldedText{s}) == 1;
}
