#include "TextCompare.h"

#include <vector>

namespace {

bool isAscii(const char* s, int n)
{
    for (int i = 0; i < n; ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80)
            return false;
    return true;
}

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

} // namespace

int TextCompare::compareNoCase(const char* a, int lengthA, const char* b, int lengthB)
{
    if (isAscii(a, lengthA) && isAscii(b, lengthB)) {
        const int n = lengthA < lengthB ? lengthA : lengthB;
        for (int i = 0; i < n; ++i) {
            const char ca = asciiLower(a[i]);
            const char cb = asciiLower(b[i]);
            if (ca != cb)
                return ca < cb ? -1 : 1;
        }
        return lengthA == lengthB ? 0 : (lengthA < lengthB ? -1 : 1);
    }
    const QString fa = QString::fromUtf8(a, lengthA).toCaseFolded();
    const QString fb = QString::fromUtf8(b, lengthB).toCaseFolded();
    const int c = fa.compare(fb);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

TextCompare::LikePattern::LikePattern(const QString& pattern, QChar escape)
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
}

bool TextCompare::LikePattern::matches(const QString& text) const
{
    const QString s = text.toCaseFolded();
    const auto& tokens = m_tokens;

    // Greedy match with backtracking to the last "%": linear for the
    // "%text%" patterns the search builds.
    size_t p = 0;
    qsizetype i = 0;
    size_t starP = SIZE_MAX;
    qsizetype starI = 0;
    while (i < s.size()) {
        if (p < tokens.size() && tokens[p].kind == Token::Any) {
            starP = ++p;
            starI = i;
            continue;
        }
        if (p < tokens.size()
            && (tokens[p].kind == Token::One || (tokens[p].kind == Token::Literal && tokens[p].ch == s[i]))) {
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
    while (p < tokens.size() && tokens[p].kind == Token::Any)
        ++p;
    return p == tokens.size();
}
