#pragma once

#include <QString>
#include <vector>

// Case-insensitive text comparison for every letter (å, ä, ö, é, ü ...),
// not only ASCII as SQLite's own NOCASE and LIKE do.
namespace TextCompare {

// Compares two UTF-8 texts: 0 when they are equal case-folded, otherwise
// their alphabetical order in the interface language (platform/TextOrder.h).
int compareNoCase(const char* a, int lengthA, const char* b, int lengthB);

// LIKE with "%" (any run of characters) and "_" (one character), ignoring
// letter case; escape, when not null, makes the next pattern character literal.
class LikePattern {
public:
    explicit LikePattern(const QString& pattern, QChar escape = QChar());
    bool matches(const QString& text) const;
    // The same on UTF-8; ASCII text against an ASCII pattern is matched
    // byte by byte, without decoding.
    bool matchesUtf8(const char* text, int length) const;

private:
    template <class T, class Text>
    static bool match(const std::vector<T>& tokens, const Text& text, qsizetype size);

    struct Token {
        enum Kind { Literal, One, Any } kind;
        QChar ch;
    };
    struct ByteToken {
        using Kind = Token::Kind;
        Kind kind;
        char ch; // lower case
    };
    std::vector<Token> m_tokens;
    std::vector<ByteToken> m_byteTokens; // only when the pattern is ASCII
    bool m_asciiPattern = true;
};

inline bool like(const QString& pattern, const QString& text, QChar escape = QChar())
{
    return LikePattern(pattern, escape).matches(text);
}

} // namespace TextCompare
