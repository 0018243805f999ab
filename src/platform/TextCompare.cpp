#include "TextCompare.h"

namespace {

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

bool isAscii(const char* s, int n)
{
    for (int i = 0; i < n; ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80)
            return false;
    return true;
}

// The case-folded characters of a text, as the matcher reads them.
struct FoldedText {
    const QString& s;
    bool equals(qsizetype i, QChar c) const { return s[i] == c; }
};

// ASCII bytes, lowered as they are read.
struct AsciiText {
    const char* s;
    bool equals(qsizetype i, char c) const { return asciiLower(s[i]) == c; }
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
            m_tokens.push_back({Token::Literal, folded[++i]});
        } else if (c == QLatin1Char('%')) {
            if (m_tokens.empty() || m_tokens.back().kind != Token::Any)
                m_tokens.push_back({Token::Any, QChar()});
        } else if (c == QLatin1Char('_')) {
            m_tokens.push_back({Token::One, QChar()});
        } else {
            m_tokens.push_back({Token::Literal, c});
        }
    }
    // Folding maps some letters outside ASCII onto ASCII ones (the Kelvin
    // sign onto k), so only a pattern that is ASCII before folding may be
    // matched bytewise, and then only against ASCII text.
    for (QChar c : pattern)
        if (c.unicode() >= 0x80)
            m_asciiPattern = false;
    if (m_asciiPattern) {
        m_byteTokens.reserve(m_tokens.size());
        for (const Token& t : m_tokens)
            m_byteTokens.push_back({t.kind, static_cast<char>(t.ch.unicode())});
    }
}

template <class T, class Text>
bool TextCompare::LikePattern::match(const std::vector<T>& tokens, const Text& s, qsizetype size)
{
    // Greedy match with backtracking to the last "%": linear for the
    // "%text%" patterns the search builds.
    size_t p = 0;
    qsizetype i = 0;
    size_t starP = SIZE_MAX;
    qsizetype starI = 0;
    while (i < size) {
        if (p < tokens.size() && tokens[p].kind == T::Kind::Any) {
            starP = ++p;
            starI = i;
            continue;
        }
        if (p < tokens.size()
            && (tokens[p].kind == T::Kind::One || (tokens[p].kind == T::Kind::Literal && s.equals(i, tokens[p].ch)))) {
            ++p;
            ++i;
            continue;
        }
        if (starP != SIZE_MAX) {
            p = starP;
            i = ++starI;
            continue;
        }
        return false;
    }
    while (p < tokens.size() && tokens[p].kind == T::Kind::Any)
        ++p;
    return p == tokens.size();
}

bool TextCompare::LikePattern::matches(const QString& text) const
{
    const QString s = text.toCaseFolded();
    return match(m_tokens, FoldedText{s}, s.size());
}

bool TextCompare::LikePattern::matchesUtf8(const char* text, int length) const
{
    if (m_asciiPattern && isAscii(text, length))
        return match(m_byteTokens, AsciiText{text}, length);
    // Folded in place: the decoded text is a copy of its own already.
    const QString s = QString::fromUtf8(text, length).toCaseFolded();
    return match(m_tokens, FoldedText{s}, s.size());
}
