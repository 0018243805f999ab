#pragma once

#include <QList>
#include <QString>

// The small part of RTF a formula needs: text with bold, italic, subscript
// and superscript. Fonts, colours and layout are skipped when reading; the
// writer emits one font and one size so word processors read it back.
namespace Rtf {

enum class Script { Normal, Sub, Super };

struct Format {
    bool bold = false;
    bool italic = false;
    Script script = Script::Normal;
    friend bool operator==(const Format&, const Format&) = default;
};

// In run text '\n' ends a paragraph and QChar::LineSeparator is a forced line
// break within one.
struct Run {
    QString text;
    Format format;
    friend bool operator==(const Run&, const Run&) = default;
};
using Runs = QList<Run>;

// True for text that starts like an RTF document ("{\rtf").
bool looksLikeRtf(const QString& text);

// Neighbouring runs of the same format are merged; the paragraph mark that
// ends the last paragraph is not part of the text.
Runs read(const QString& rtf);

// Empty text gives an empty string.
QString write(const Runs& runs, const QString& fontName, double pointSize);

QString plainText(const Runs& runs);

} // namespace Rtf
