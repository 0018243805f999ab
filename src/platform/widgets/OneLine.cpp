/*
 * Replaces control characters and Unicode line separators with blanks. One function keeps the
 * length, one turns a CR LF pair into a single blank, and the field setup applies the latter to
 * what the user enters. A text without such characters is returned unchanged.
 */
#include "OneLine.h"

#include <QLineEdit>

#include <limits>

namespace {

bool breaksTheLine(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

bool holdsControls(const QString& text)
{
    for (const QChar c : text)
        if (breaksTheLine(c))
            return true;
    return false;
}

} // namespace

QString ControlsAsBlanks(const QString& text)
{
    if (!holdsControls(text))
        return text;
    QString out = text;
    for (QChar& c : out)
        if (breaksTheLine(c))
            c = QLatin1Char(' ');
    return out;
}

QString OneLine(const QString& text)
{
    if (!holdsControls(text))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!breaksTheLine(c)) {
            out += c;
            continue;
        }
        out += QLatin1Char(' ');
        // Skips the LF of a pair, so "a\r\nb" gives "a b", while "a\n\rb" gets two blanks.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
    }
    return out;
}

void MakeOneLineField(QLineEdit* field)
{
    // Qt's default of 32767 characters would cut a longer stored text at the
    // next Save, also in a field the user did not touch.
    field->setMaxLength(std::numeric_limits<int>::max());
    QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
        if (!holdsControls(text))
            return;
        const int cursor = field->cursorPosition();
        // The part before the cursor is converted by itself, since CR LF pairs there shorten it
        // and would shift the cursor.
        const qsizetype kept = OneLine(text.left(cursor)).size();
        // setText does not emit textEdited, so this handler does not call itself.
        field->setText(OneLine(text));
        field->setCursorPosition(static_cast<int>(kept));
    });
}
