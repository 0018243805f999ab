#pragma once

#include <QString>
#include <vector>

// Case-insensitive LIKE for every letter (å, ä, ö, é, ü ...), not only
// ASCII as SQLite's own LIKE does. The order of texts is platform/TextOrder.h.
namespace TextCompare {

// LIKE with "%" (any run of characters) and "_" (one character), ignoring
// letter case; escape, when not null, makes the next pattern character literal.
class LikePattern {
public:
    explicit LikePattern(const QString& pattern, QChar escape = QChar());
    QChar escape() const { return m_escape; }
    bool matches(const QString& text) const;
    // The same on UTF-8; ASCII text against an ASCII pattern is matched
    // byte by byte, without decoding.
    bool matchesUtf8(const char* text, int length) const;

private:
    template <class T, class Text> static bool match(const std::vector<T>& tokens, const Text& text, qsizetype size);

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
    QChar m_escape;
};

} // namespace TextCompare
