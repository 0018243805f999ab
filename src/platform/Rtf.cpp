/*
 * Converts between RTF and runs of formatted text. Reading goes through the source once: control
 * words change a current state, braces save and restore it, and each character that counts as text
 * joins the last run or opens a new one. Writing goes the other way, emitting a control word only
 * where the format differs from the one in force. Both directions treat '\n' as a paragraph end,
 * and the reader drops the one final mark that the writer adds, so a written text reads back with
 * the same paragraphs.
 */
#include "Rtf.h"

#include "Codepage.h"

#include <QSet>

namespace Rtf {

namespace {

// Groups whose content is never text of the document.
const QSet<QString>& skippedDestinations()
{
    static const QSet<QString> names = {
        QStringLiteral("fonttbl"),
        QStringLiteral("colortbl"),
        QStringLiteral("stylesheet"),
        QStringLiteral("info"),
        QStringLiteral("generator"),
        QStringLiteral("listtable"),
        QStringLiteral("listoverridetable"),
        QStringLiteral("revtbl"),
        QStringLiteral("rsidtbl"),
        QStringLiteral("filetbl"),
        QStringLiteral("pict"),
        QStringLiteral("object"),
        QStringLiteral("header"),
        QStringLiteral("headerl"),
        QStringLiteral("headerr"),
        QStringLiteral("headerf"),
        QStringLiteral("footer"),
        QStringLiteral("footerl"),
        QStringLiteral("footerr"),
        QStringLiteral("footerf"),
        QStringLiteral("footnote"),
        QStringLiteral("annotation"),
        QStringLiteral("fldinst"),
        QStringLiteral("pntext"),
        QStringLiteral("listtext"),
        QStringLiteral("xe"),
        QStringLiteral("tc"),
    };
    return names;
}

// What a group can change. A copy is saved at each '{' and put back at '}', so formatting and
// skipping end with the group that set them.
struct State {
    Format format;
    int unicodeSkip = 1; // \ucN: fallback characters that follow each \uN
    bool skip = false;   // inside a destination that holds no text
};

class Reader {
public:
    explicit Reader(const QString& rtf) : m_in(rtf) {}

    Runs run()
    {
        while (m_pos < m_in.size()) {
            const QChar c = m_in[m_pos++];
            switch (c.unicode()) {
            case '{':
                m_stack.append(m_state);
                // A brace ends the skipping of fallback characters, so a short fallback cannot eat
                // text beyond its group.
                m_fallback = 0;
                break;
            case '}':
                // A surplus '}' leaves the state as it is.
                if (!m_stack.isEmpty())
                    m_state = m_stack.takeLast();
                m_fallback = 0;
                break;
            case '\\':
                controlSequence();
                break;
            // Raw line breaks only lay out the source; paragraphs come from control words.
            case '\r':
            case '\n':
                break;
            case '\t':
                text(u'\t');
                break;
            default:
                if (c.unicode() >= 0x20)
                    text(c);
                break;
            }
        }
        // Just one mark is dropped: "A\par\par" gives "A\n". A run that held nothing but the mark
        // goes with it, so no empty run is left at the end.
        if (!m_out.isEmpty() && m_out.last().text.endsWith(u'\n')) {
            m_out.last().text.chop(1);
            if (m_out.last().text.isEmpty())
                m_out.removeLast();
        }
        return m_out;
    }

private:
    // A character of the document, unless it is the fallback of a \uN.
    void text(QChar c)
    {
        if (m_fallback > 0) {
            --m_fallback;
            return;
        }
        append(c);
    }

    // Adds a character without looking at the fallback count, so callers must have dealt with that
    // first. Comparing with the last run's format is what merges neighbours, even when words in
    // between switched a format on and off again.
    void append(QChar c)
    {
        if (m_state.skip)
            return;
        if (m_out.isEmpty() || m_out.last().format != m_state.format)
            m_out.append(Run{QString(), m_state.format});
        m_out.last().text.append(c);
    }

    // Control words and symbols inside a fallback count as one character each.
    bool swallowedAsFallback()
    {
        if (m_fallback <= 0)
            return false;
        --m_fallback;
        return true;
    }

    void controlSequence()
    {
        if (m_pos >= m_in.size())
            return;
        const QChar c = m_in[m_pos];
        if (isAsciiLetter(c)) {
            controlWord();
            return;
        }
        // From here on the sequence is a single symbol, which takes no parameter and no delimiting
        // space.
        ++m_pos;
        switch (c.unicode()) {
        case '\\':
        case '{':
        case '}':
            text(c);
            break;
        case '\'':
            hexCharacter();
            break;
        case '~':
            text(QChar(0x00A0));
            break;
        case '_':
            text(QChar(0x2011));
            break;
        // Marks a destination that a reader may ignore if it does not know it; here the rest of
        // the group is skipped in each case.
        case '*':
            m_state.skip = true;
            break;
        // A backslash before a line break means the same as \par.
        case '\r':
        case '\n':
            if (!swallowedAsFallback())
                append(u'\n');
            break;
        // Unknown symbols yield no text but still count as a fallback character.
        default:
            swallowedAsFallback();
            break;
        }
    }

    void hexCharacter()
    {
        int value = 0;
        int digits = 0;
        // Takes up to two hex digits: \'e9 gives 14 * 16 + 9 = 233, which is é in Windows-1252.
        while (digits < 2 && m_pos < m_in.size()) {
            const int d = hexValue(m_in[m_pos]);
            if (d < 0)
                break;
            value = value * 16 + d;
            ++m_pos;
            ++digits;
        }
        if (digits == 0)
            return;
        if (m_fallback > 0) {
            --m_fallback;
            return;
        }
        append(Cp1252::decode(QByteArray(1, static_cast<char>(value))).at(0));
    }

    void controlWord()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_in.size() && isAsciiLetter(m_in[m_pos]))
            ++m_pos;
        const QString word = m_in.mid(start, m_pos - start);
        bool hasParam = false;
        qint64 param = 0;
        const qsizetype paramStart = m_pos;
        // A minus sign belongs to the word only if digits follow. Otherwise the position goes back
        // to it and it is read as text.
        if (m_pos < m_in.size() && m_in[m_pos] == u'-')
            ++m_pos;
        const qsizetype digitsStart = m_pos;
        // The limit of ten digits keeps the number well inside 64 bits.
        while (m_pos < m_in.size() && m_in[m_pos].unicode() >= '0' && m_in[m_pos].unicode() <= '9'
               && m_pos - digitsStart < 10)
            ++m_pos;
        if (m_pos > digitsStart) {
            hasParam = true;
            param = m_in.mid(paramStart, m_pos - paramStart).toLongLong();
        } else {
            m_pos = paramStart;
        }
        // One space merely ends the word and is swallowed; a second one is text.
        if (m_pos < m_in.size() && m_in[m_pos] == u' ')
            ++m_pos;

        // The word has been read to its end by now, so a swallowed one disappears together with
        // its parameter and changes no state.
        if (swallowedAsFallback())
            return;
        apply(word, hasParam, param);
    }

    void apply(const QString& word, bool hasParam, qint64 param)
    {
        // Toggles switch on without a number and off with zero: \b and \b1 start bold, \b0 ends
        // it.
        const bool on = !hasParam || param != 0;
        if (word == u"u") {
            if (hasParam) {
                // A signed 16-bit value; characters above 32767 come negative.
                append(QChar(static_cast<char16_t>(param & 0xFFFF)));
                m_fallback = m_state.unicodeSkip;
            }
        } else if (word == u"uc") {
            m_state.unicodeSkip = hasParam ? static_cast<int>(qMax<qint64>(0, param)) : 1;
        } else if (word == u"b") {
            m_state.format.bold = on;
        } else if (word == u"i") {
            m_state.format.italic = on;
        } else if (word == u"sub") {
            m_state.format.script = Script::Sub;
        } else if (word == u"super") {
            m_state.format.script = Script::Super;
        } else if (word == u"nosupersub") {
            m_state.format.script = Script::Normal;
        } else if (word == u"up") {
            // Raised text without the smaller size; close enough for a formula.
            m_state.format.script = (!hasParam || param > 0) ? Script::Super : Script::Normal;
        } else if (word == u"dn") {
            m_state.format.script = (!hasParam || param > 0) ? Script::Sub : Script::Normal;
        } else if (word == u"plain") {
            // Resets the character format alone; the fallback length and the skipping stay in
            // force.
            m_state.format = Format{};
        } else if (word == u"par") {
            append(u'\n');
        } else if (word == u"line") {
            append(QChar::LineSeparator);
        } else if (word == u"tab") {
            append(u'\t');
        } else if (word == u"emdash") {
            append(QChar(0x2014));
        } else if (word == u"endash") {
            append(QChar(0x2013));
        } else if (word == u"bullet") {
            append(QChar(0x2022));
        } else if (word == u"lquote") {
            append(QChar(0x2018));
        } else if (word == u"rquote") {
            append(QChar(0x2019));
        } else if (word == u"ldblquote") {
            append(QChar(0x201C));
        } else if (word == u"rdblquote") {
            append(QChar(0x201D));
        } else if (word == u"bin") {
            // Binary data of a picture or object: never text.
            if (hasParam && param > 0)
                m_pos = qMin<qint64>(m_in.size(), m_pos + param);
        } else if (skippedDestinations().contains(word)) {
            // Nested groups inherit the flag through the saved copy, so everything down to this
            // group's '}' is dropped.
            m_state.skip = true;
        }
    }

    static bool isAsciiLetter(QChar c)
    {
        const char16_t u = c.unicode();
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
    }

    static int hexValue(QChar c)
    {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9')
            return u - '0';
        if (u >= 'a' && u <= 'f')
            return u - 'a' + 10;
        if (u >= 'A' && u <= 'F')
            return u - 'A' + 10;
        return -1;
    }

    // A reference, so the source text must outlive the reader.
    const QString& m_in;
    qsizetype m_pos = 0;
    State m_state;
    QList<State> m_stack;
    int m_fallback = 0; // fallback characters still to skip after a \uN
    Runs m_out;
};

// Builds one document per object: the output and the format in force start from their defaults and
// are not reset between runs.
class Writer {
public:
    QString run(const Runs& runs, const QString& fontName, double pointSize)
    {
        // RTF gives sizes in half points, so 10.5 becomes 21. A size of zero or less falls back to
        // 20, which is 10 points.
        const int halfPoints = pointSize > 0 ? qRound(pointSize * 2) : 20;
        QString name = fontName;
        // A semicolon ends an entry of the font table, so it cannot be part of the name.
        name.remove(u';');
        if (name.trimmed().isEmpty())
            name = QStringLiteral("Arial");

        m_out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 ");
        // The header already ends in its delimiting space; another would become part of the font
        // name.
        m_afterWord = false;
        for (QChar c : name)
            character(c);
        m_out += QStringLiteral(";}}\r\n\\uc1\\pard\\f0\\fs%1").arg(halfPoints);
        m_afterWord = true;

        for (const Run& r : runs) {
            for (QChar c : r.text) {
                // Handled before switchTo, so the format of a paragraph mark itself is not
                // written.
                if (c == u'\n' || c == QChar::ParagraphSeparator) {
                    endParagraph();
                    continue;
                }
                switchTo(r.format);
                character(c);
            }
        }
        // Closes the last paragraph even when the text already ends in '\n'; the reader takes off
        // exactly this mark.
        endParagraph();
        m_out += QStringLiteral("\r\n}");
        return m_out;
    }

private:
    void word(const char* w)
    {
        m_out += u'\\';
        m_out += QLatin1String(w);
        m_afterWord = true;
    }

    // Each paragraph closes its formatting, so a reader that applies
    // formatting per paragraph sees the same text.
    void endParagraph()
    {
        switchTo(Format{});
        word("par");
    }

    // Going from subscript straight to superscript writes \super alone, since the new script
    // replaces the old one.
    void switchTo(const Format& f)
    {
        if (f.bold != m_format.bold)
            word(f.bold ? "b" : "b0");
        if (f.italic != m_format.italic)
            word(f.italic ? "i" : "i0");
        if (f.script != m_format.script) {
            switch (f.script) {
            case Script::Normal:
                word("nosupersub");
                break;
            case Script::Sub:
                word("sub");
                break;
            case Script::Super:
                word("super");
                break;
            }
        }
        m_format = f;
    }

    void literal(QChar c)
    {
        // Without the space, a subscript 2 would come out as \sub2 and the digit would be read as
        // a parameter.
        if (m_afterWord)
            m_out += u' ';
        m_out += c;
        m_afterWord = false;
    }

    // Needs no space before it, because its leading backslash already ends a preceding word.
    void symbol(const QString& s)
    {
        m_out += s;
        m_afterWord = false;
    }

    void character(QChar c)
    {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            symbol(QString(u'\\') + c);
        } else if (u == '\t') {
            word("tab");
        } else if (c == QChar::LineSeparator) {
            word("line");
        } else if (u < 0x20 || u == 0x7F) {
            // control characters have no place in a formula
        } else if (u < 0x80) {
            literal(c);
        } else {
            const QByteArray encoded = Cp1252::encode(QString(c));
            // A real '?' was handled as ASCII above, so here this result means that Windows-1252
            // lacks the character.
            if (encoded != "?") {
                symbol(QStringLiteral("\\'%1").arg(int(static_cast<unsigned char>(encoded.at(0))), 2, 16,
                                                   QLatin1Char('0')));
            } else {
                // \uc1 in the header: one '?' follows for readers without Unicode.
                symbol(QStringLiteral("\\u%1?").arg(int(static_cast<qint16>(u))));
            }
        }
    }

    QString m_out;
    // The format a reader would have in force at the end of m_out.
    Format m_format;
    bool m_afterWord = false;
};

} // namespace

bool looksLikeRtf(const QString& text)
{
    // Blanks and line breaks before the brace are allowed.
    return text.trimmed().startsWith(QLatin1String("{\\rtf"));
}

Runs read(const QString& rtf)
{
    return Reader(rtf).run();
}

QString write(const Runs& runs, const QString& fontName, double pointSize)
{
    // Tests the joined text, not the list, so runs that are all empty also give an empty string.
    if (plainText(runs).isEmpty())
        return {};
    return Writer().run(runs, fontName, pointSize);
}

QString plainText(const Runs& runs)
{
    QString out;
    for (const Run& r : runs)
        out += r.text;
    return out;
}

} // namespace Rtf
