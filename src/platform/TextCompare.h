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
    // The same on UTF-8, each character folded as it is read; only a text
    // with characters beyond the basic plane (or broken ones) is decoded.
    bool matchesUtf8(const char* text, int length) const;

private:
    struct Token {
        enum Kind { Literal, One, Any } kind;
        char16_t ch; // case-folded
    };

    // 1 or 0, or 2 when the text holds a character it cannot read.
    template <class Text> int match(const Text& text) const;

    std::vector<Token> m_tokens;
    QChar m_escape;
};

} // namespace TextCompare
