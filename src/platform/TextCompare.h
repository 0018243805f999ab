#pragma once

#include <QString>
#include <vector>

// Case-insensitive text comparison for every letter (å, ä, ö, é, ü ...),
// not only ASCII as SQLite's own NOCASE and LIKE do.
namespace TextCompare {

// Compares two UTF-8 texts by their case-folded characters.
int compareNoCase(const char* a, int lengthA, const char* b, int lengthB);

// LIKE with "%" (any run of characters) and "_" (one character), ignoring
// letter case; escape, when not null, makes the next pattern character literal.
class LikePattern {
public:
    explicit LikePattern(const QString& pattern, QChar escape = QChar());
    bool matches(const QString& text) const;

private:
    struct Token {
        enum Kind { Literal, One, Any } kind;
        QChar ch;
    };
    std::vector<Token> m_tokens;
};

inline bool like(const QString& pattern, const QString& text, QChar escape = QChar())
{
    return LikePattern(pattern, escape).matches(text);
}

} // namespace TextCompare
