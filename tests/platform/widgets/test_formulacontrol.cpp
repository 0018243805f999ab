/*
 * Checks the formula editor by comparing its formatted text, character by character, with expected
 * texts given as lists of Span. Both describe() functions turn their input, spans or a
 * QTextDocument, into the same kind of string list, so one QCOMPARE covers text and formatting
 * together. Tests of the RTF writer put text straight into the inner QTextEdit with fill(), tests
 * of the reader go through setRtfText(), and roundTrip() joins the two. Tests of keys, pasting and
 * the tool tip show the control and wait until it is exposed before they act on the inner editor.
 */
#include "platform/widgets/FormulaControl.h"
#include "support/GuiHelpers.h"

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>

#include <algorithm>

namespace {

// A piece of formatted text; attrs holds any of "sub", "super", "b", "i".
struct Span {
    // A '\n' here stands for a paragraph break, QChar::LineSeparator for a line break inside a
    // paragraph.
    QString text;
    // Words are separated by spaces and matched whole, in any order; an empty string means
    // unformatted text.
    QString attrs;
};
using Spans = QList<Span>;

// Ends in the middle of the font table, because what follows depends on the font set on the
// control.
const QString header = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil");

// Gives breaks, tabs and unprintable characters a readable name. Text is handled by UTF-16 unit,
// so an emoji comes out as two entries: 😀 becomes "U+d83d" and "U+de00".
QString label(QChar c)
{
    // Spans write a paragraph break as '\n' while Qt's text classes use the paragraph separator;
    // both must get the same name.
    if (c == u'\n' || c == QChar::ParagraphSeparator)
        return QStringLiteral("<par>");
    if (c == QChar::LineSeparator)
        return QStringLiteral("<line>");
    if (c == u'\t')
        return QStringLiteral("<tab>");
    if (c.isSurrogate() || !c.isPrint())
        return QStringLiteral("U+%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
    return QString(c);
}

// The attributes are added in a fixed order, so "b i" and "i b" in a span give the same entry.
QString entry(QChar c, bool sub, bool super, bool bold, bool italic)
{
    QStringList parts{label(c)};
    // A paragraph break carries no attributes: the document side knows it only as the step from
    // one block to the next, with no character format to read.
    if (c != u'\n') {
        if (sub)
            parts << QStringLiteral("sub");
        if (super)
            parts << QStringLiteral("super");
        if (bold)
            parts << QStringLiteral("b");
        if (italic)
            parts << QStringLiteral("i");
    }
    return parts.join(u' ');
}

// One entry per character, e.g. "2 sub b", so a failed comparison shows where.
QStringList describe(const Spans& spans)
{
    QStringList out;
    for (const Span& s : spans) {
        // SkipEmptyParts makes an empty attrs an empty list instead of a list with one empty word.
        const QStringList a = s.attrs.split(u' ', Qt::SkipEmptyParts);
        for (QChar c : s.text)
            out << entry(c, a.contains(u"sub"), a.contains(u"super"), a.contains(u"b"), a.contains(u"i"));
    }
    return out;
}

// Reads the formatting back from the document itself, block by block and fragment by fragment. An
// empty document has one block without fragments and gives an empty list, just as empty Spans do.
QStringList describe(const QTextDocument* doc)
{
    QStringList out;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        // The break is added before every block but the first, so an empty last paragraph still
        // shows: "NaCl" and an empty block give four letters and "<par>".
        if (block != doc->begin())
            out << label(u'\n');
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // A fragment is a run of characters with one format. Any weight from DemiBold up
            // counts as bold, so the test does not depend on the exact weight used.
            const QTextCharFormat f = it.fragment().charFormat();
            for (QChar c : it.fragment().text())
                out << entry(c, f.verticalAlignment() == QTextCharFormat::AlignSubScript,
                             f.verticalAlignment() == QTextCharFormat::AlignSuperScript,
                             f.fontWeight() >= QFont::DemiBold, f.fontItalic());
        }
    }
    return out;
}

// What plainText() has to return for these spans: the texts joined, with line breaks and paragraph
// breaks both as '\n'.
QString plainOf(const Spans& spans)
{
    QString out;
    for (const Span& s : spans)
        out += s.text;
    return out.replace(QChar::LineSeparator, u'\n');
}

// Finds the editor by its type among the control's children. The control keeps ownership, so the
// pointer must not outlive it.
QTextEdit* editorOf(FormulaControl& control)
{
    auto* edit = control.findChild<QTextEdit*>();
    Q_ASSERT(edit);
    return edit;
}

// Fills the control the way typing would, without going through its setters.
void fill(FormulaControl& control, const Spans& spans)
{
    // The cursor starts at position 0 and moves on with each insertion, so the spans land in order
    // in an empty control.
    QTextCursor cursor(editorOf(control)->document());
    for (const Span& s : spans) {
        const QStringList a = s.attrs.split(u' ', Qt::SkipEmptyParts);
        QTextCharFormat f;
        // A character has a single vertical alignment, so "sub" wins if a span names both.
        f.setVerticalAlignment(a.contains(u"sub")         ? QTextCharFormat::AlignSubScript
                                   : a.contains(u"super") ? QTextCharFormat::AlignSuperScript
                                                          : QTextCharFormat::AlignNormal);
        f.setFontWeight(a.contains(u"b") ? QFont::Bold : QFont::Normal);
        f.setFontItalic(a.contains(u"i"));
        // Qt turns a '\n' in the inserted text into a new block, which is how spans make
        // paragraphs.
        cursor.insertText(s.text, f);
    }
}

// Compares UTF-16 units, so both halves of a surrogate pair count as not ASCII. An empty string
// passes.
bool isAscii(const QString& s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// The LibreOffice kind of document: tables, generator and info before the text.
const char* wordProcessorDocument =
    "{\\rtf1\\ansi\\deff3\\adeflang1025\n"
    "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fprq2\\fcharset0 Arial;}}\n"
    "{\\colortbl;\\red0\\green0\\blue0;\\red128\\green128\\blue128;}\n"
    "{\\stylesheet{\\s0\\snext0\\hich\\af3\\dbch\\af4\\afs24\\loch\\f3\\fs24 Normal;}}\n"
    "{\\*\\generator WriterApp/7.4.7.2$Linux_X86_64}"
    "{\\info{\\title Formula}{\\author Someone}{\\creatim\\yr2024\\mo3\\dy1\\hr10\\min5}}\n"
    "\\deftab709\\viewscale100\n"
    "{\\*\\pgdsctbl{\\pgdsc0\\pgdscuse451\\pgwsxn11906\\pghsxn16838 Default Page Style;}}\n"
    "\\pard\\plain \\s0\\rtlch\\af3\\afs24\\ltrch\\loch\\f1\\fs24"
    "{\\rtlch \\ltrch\\loch H\\sub 2\\nosupersub SO}{\\super +}{\\rtlch \\ltrch\\loch  at 25\\'b0"
    "C \\u8211? }{\\b\\i pH}\n"
    "\\par }";

} // namespace

// QTest columns and QFETCH store values through the metatype system, which must know the type. The
// macro specializes a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Spans)

class TestFormulaControl : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest runs a slot once for each row that the slot of the same name with _data adds; a slot
    // without such a partner runs once.
    void roundTrip_data();
    void roundTrip();
    void writerOutput_data();
    void writerOutput();
    void reads_data();
    void reads();
    void lastSetShows_data();
    void lastSetShows();
    void readOnlyBlocksEdits_data();
    void readOnlyBlocksEdits();
    void scriptKeys_data();
    void scriptKeys();
    void pasteKeepsFormulaFormatting_data();
    void pasteKeepsFormulaFormatting();
    void copyOffersRtf();
    void toolTipShowsOverEditor();
};

void TestFormulaControl::roundTrip_data()
{
    QTest::addColumn<Spans>("spans");
    QTest::newRow("sulfuric acid") << Spans{{"H", ""}, {"2", "sub"}, {"SO", ""}, {"4", "sub"}};
    QTest::newRow("ion with charge") << Spans{{"SO", ""}, {"4", "sub"}, {"2-", "super"}};
    // No plain character stands between the two, so the writer must go from one position to the
    // other directly.
    QTest::newRow("sub straight to super") << Spans{{"X", ""}, {"a", "sub"}, {"b", "super"}};
    QTest::newRow("bold and italic with scripts")
        << Spans{{"Na", "b"}, {"+", "super b"}, {" (", ""}, {"aq", "i"}, {"x", "sub i"}, {")", ""}};
    QTest::newRow("code page and beyond") << Spans{
        {QString::fromUtf8("25 °C – µ"), ""}, {QString::fromUtf8("α→β"), "sub"}, {QString::fromUtf8("Ω 😀"), "super"}};
    QTest::newRow("rtf special characters") << Spans{{"a\\b", ""}, {"{1}", "sub"}, {"?", ""}};
    QTest::newRow("paragraphs, breaks, tabs")
        << Spans{{"CO", ""}, {"2", "sub"}, {"\nH", ""}, {QString(QChar::LineSeparator) + "2\tO", "i"}};
    // The reader drops the last paragraph mark, so the writer has to write one more than the text
    // has breaks. The "sub" on the break leaves no trace in the expected entries.
    QTest::newRow("empty last paragraph") << Spans{{"NaCl", ""}, {"\n", "sub"}};
}

// Writes the filled source as RTF, reads that into a second control and compares the result with
// the spans, not with the source's document.
void TestFormulaControl::roundTrip()
{
    QFETCH(Spans, spans);
    FormulaControl source;
    fill(source, spans);
    const QString rtf = source.rtfText();
    QVERIFY2(rtf.startsWith(header), qPrintable(rtf));
    // Characters beyond ASCII have to be escaped, which lets the RTF pass through any 8-bit
    // encoding unchanged.
    QVERIFY2(isAscii(rtf), qPrintable(rtf));

    FormulaControl target;
    target.setRtfText(rtf);
    QCOMPARE(describe(editorOf(target)->document()), describe(spans));
    QCOMPARE(target.plainText(), plainOf(spans));
    // Writing again must give the identical string. The RTF carries font and size, so this relies
    // on both controls having the same defaults.
    QCOMPARE(target.rtfText(), rtf);
}

void TestFormulaControl::writerOutput_data()
{
    QTest::addColumn<Spans>("spans");
    QTest::addColumn<QString>("font");
    QTest::addColumn<double>("size");
    // Each part must occur somewhere in the RTF; their order among each other is not checked.
    QTest::addColumn<QStringList>("expected");

    // RTF counts font sizes in half points, so 10 points become \fs20. The space after a control
    // word only ends it and is not text.
    QTest::newRow("subscripts, font and size")
        << Spans{{"H", ""}, {"2", "sub"}, {"SO", ""}, {"4", "sub"}} << "Arial" << 10.0
        << QStringList{"{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}", "\\uc1", "\\fs20 ",
                       "H\\sub 2\\nosupersub SO\\sub 4\\nosupersub\\par"};
    // Half points keep the fraction: 11.5 points are \fs23.
    QTest::newRow("fractional size") << Spans{{"x", ""}} << "Times New Roman" << 11.5
                                     << QStringList{"{\\f0\\fnil\\fcharset0 Times New Roman;}", "\\fs23 x"};
    // Between the two spans bold is switched off before italic and superscript are switched on,
    // and no group braces are used.
    QTest::newRow("superscript, bold, italic") << Spans{{"Fe", "b"}, {"3+", "super i"}} << "Arial" << 10.0
                                               << QStringList{"\\b Fe\\b0\\i\\super 3+\\i0\\nosupersub\\par"};
    // In code page 1252 the degree sign is b0, the en dash 96 and the euro sign 80.
    QTest::newRow("code page characters as hex")
        << Spans{{QString::fromUtf8("25°C – €"), ""}} << "Arial" << 10.0 << QStringList{"25\\'b0C \\'96 \\'80"};
    QTest::newRow("others as signed unicode") << Spans{{QString::fromUtf8("α→😀"), ""}} << "Arial" << 10.0
                                              << QStringList{"\\u945?\\u8594?\\u-10179?\\u-8704?"};
    QTest::newRow("escapes") << Spans{{"{a\\b}", ""}} << "Arial" << 10.0 << QStringList{"\\{a\\\\b\\}"};
}

void TestFormulaControl::writerOutput()
{
    QFETCH(Spans, spans);
    QFETCH(QString, font);
    QFETCH(double, size);
    QFETCH(QStringList, expected);
    FormulaControl control;
    // The formats made by fill() hold neither font nor size, so what the RTF says about them comes
    // from these two setters.
    control.setFontName(font);
    control.setFontSize(size);
    fill(control, spans);
    const QString rtf = control.rtfText();
    QVERIFY2(rtf.startsWith(header), qPrintable(rtf));
    // Trimming allows a line end after the closing brace.
    QVERIFY2(rtf.trimmed().endsWith(u'}'), qPrintable(rtf));
    for (const QString& part : expected)
        QVERIFY2(rtf.contains(part), qPrintable(QStringLiteral("%1 not in %2").arg(part, rtf)));
}

void TestFormulaControl::reads_data()
{
    QTest::addColumn<QString>("rtf");
    QTest::addColumn<Spans>("expected");

    // None of the tables, the generator or the info may show as text. After \loch the first space
    // ends the word and the second is text, hence " at"; the raw line ends and the last \par add
    // nothing.
    QTest::newRow("word processor document")
        << QString::fromLatin1(wordProcessorDocument)
        << Spans{{"H", ""},    {"2", "sub"}, {"SO", ""}, {"+", "super"}, {QString::fromUtf8(" at 25°C – "), ""},
                 {"pH", "b i"}};
    // Has a \* group nested inside the font table, so skipping must go on after the inner group
    // closes, up to the end of the table.
    QTest::newRow("word style header") << QStringLiteral(
        "{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff0\\deff0"
        "{\\fonttbl{\\f0\\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}"
        "Times New Roman;}}{\\*\\rsidtbl \\rsid4915}{\\*\\generator Editor 11.0;}"
        "{\\info{\\title t}{\\operator o}}\\pard\\plain \\ltrpar\\ql \\fs24 CaCO\\sub 3"
        "\\nosupersub \\par }") << Spans{{"CaCO", ""}, {"3", "sub"}};
    QTest::newRow("groups restore formatting")
        << QStringLiteral("{\\rtf1 {\\b A{\\i B\\sub C}D}E\\b F\\b0 G\\i\\super H\\plain I}")
        << Spans{{"A", "b"}, {"B", "b i"}, {"C", "sub b i"}, {"D", "b"}, {"E", ""},
                 {"F", "b"}, {"G", ""},    {"H", "super i"}, {"I", ""}};
    QTest::newRow("unicode fallback counts")
        << QStringLiteral("{\\rtf1 \\uc2\\u8594\\'2d\\'3e X{\\uc0\\u945 b}\\u946 ??c{\\uc3\\u947 xyz}\\u-3\\'3f}")
        << Spans{{QString::fromUtf8("→ Xαbβcγ") + QChar(0xFFFD), ""}};
    QTest::newRow("fallback skips a control symbol")
        << QStringLiteral("{\\rtf1 a\\u8211\\~b}") << Spans{{QString::fromUtf8("a–b"), ""}};
    // Raw line ends in the source are not text, so "f\r\ng" reads as "fg"; only \par and \line
    // break.
    QTest::newRow("escapes and breaks") << QStringLiteral("{\\rtf1 a\\\\b\\{c\\}\\tab d\\line e\\par f\r\ng}")
                                        << Spans{{"a\\b{c}\td" + QString(QChar::LineSeparator) + "e\nfg", ""}};
    // \* marks a group to be skipped whole if its word is unknown, while an unknown word without
    // it loses only itself. Of a field only the result, z, is kept.
    QTest::newRow("ignored destinations and unknown words")
        << QStringLiteral("{\\rtf1 {\\*\\unknown secret}\\foo12 x{\\*\\bkmkstart m}y"
                          "{\\field{\\*\\fldinst HYPERLINK}{\\fldrslt z}}\\bar-3 w{\\pict\\wmetafile8 0a0b}}")
        << Spans{{"xyzw", ""}};
    QTest::newRow("raised and lowered text")
        << QStringLiteral("{\\rtf1 a{\\up6 b}{\\dn4 c}\\up6 d\\up0 e}")
        << Spans{{"a", ""}, {"b", "super"}, {"c", "sub"}, {"d", "super"}, {"e", ""}};
    // \par ends a paragraph, so the last one would leave an empty paragraph behind; the one before
    // it is a real break.
    QTest::newRow("only the last paragraph mark dropped")
        << QStringLiteral("{\\rtf1 A\\par\\par}") << Spans{{"A\n", ""}};
    // No code page is named here, yet 80 and 96 must read as in code page 1252; in Latin-1 they
    // are control characters. Hex digits may be of either case.
    QTest::newRow("code page hex") << QStringLiteral("{\\rtf1 \\'80\\'96\\'e4\\'B5}")
                                   << Spans{{QString::fromUtf8("€–äµ"), ""}};
}

void TestFormulaControl::reads()
{
    QFETCH(QString, rtf);
    QFETCH(Spans, expected);
    FormulaControl control;
    control.setRtfText(rtf);
    QCOMPARE(describe(editorOf(control)->document()), describe(expected));
    QCOMPARE(control.plainText(), plainOf(expected));
}

void TestFormulaControl::lastSetShows_data()
{
    // Steps: "P:" sets plain text, "R:" sets RTF.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<Spans>("expected");
    const QString h2 = QStringLiteral("R:{\\rtf1 H\\sub 2}");

    QTest::newRow("plain text") << QStringList{"P:H2O"} << Spans{{"H2O", ""}};
    QTest::newRow("empty rtf falls back to plain") << QStringList{"P:H2O", "R:"} << Spans{{"H2O", ""}};
    QTest::newRow("rtf over plain") << QStringList{"P:xyz", h2} << Spans{{"H", ""}, {"2", "sub"}};
    QTest::newRow("plain over rtf drops formatting") << QStringList{h2, "P:CO"} << Spans{{"CO", ""}};
    // Empty RTF takes the control back to plain text: the characters stay, the subscript goes.
    QTest::newRow("empty rtf over rtf keeps its text") << QStringList{h2, "R:"} << Spans{{"H2", ""}};
    QTest::newRow("text that is not rtf") << QStringList{h2, "R:NaOH"} << Spans{{"NaOH", ""}};
    QTest::newRow("windows line ends") << QStringList{"P:a\r\nb"} << Spans{{"a\nb", ""}};
    QTest::newRow("empty formula") << QStringList{h2, "P:"} << Spans{};
}

void TestFormulaControl::lastSetShows()
{
    QFETCH(QStringList, steps);
    QFETCH(Spans, expected);
    FormulaControl control;
    // The spy is set up before the first step so that it would catch a signal from any of the
    // setters.
    QSignalSpy changed(&control, &FormulaControl::changed);
    for (const QString& step : steps) {
        // A step that does not begin with "P:" counts as RTF. mid(2) cuts off the prefix, so "P:"
        // and "R:" alone set an empty string.
        if (step.startsWith(u"P:"))
            control.setPlainText(step.mid(2));
        else
            control.setRtfText(step.mid(2));
    }
    QCOMPARE(describe(editorOf(control)->document()), describe(expected));
    QCOMPARE(control.plainText(), plainOf(expected));
    // An empty formula gives an empty string, not an RTF document without text, and any other
    // formula gives RTF even if it was set as plain text.
    QCOMPARE(control.rtfText().isEmpty(), expected.isEmpty());
    QCOMPARE(changed.count(), 0); // only the user's edits count
}

void TestFormulaControl::readOnlyBlocksEdits_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("read-only") << true;
    QTest::newRow("editable") << false;
}

// Tries the two ways of editing by keyboard, the subscript key on a selection and plain typing,
// and expects both to work or neither.
void TestFormulaControl::readOnlyBlocksEdits()
{
    QFETCH(bool, readOnly);
    FormulaControl control;
    control.setPlainText(QStringLiteral("H2O"));
    control.setReadOnly(readOnly);
    QCOMPARE(control.isReadOnly(), readOnly);
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    QSignalSpy changed(&control, &FormulaControl::changed);

    QTextEdit* edit = editorOf(control);
    QTextCursor cursor = edit->textCursor();
    // Selects the "2" of H2O, between positions 1 and 2.
    cursor.setPosition(1);
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    PressKey(edit, Qt::Key_Down, Qt::ControlModifier);
    // Drops the selection first, as typing would replace it. The x then follows the unformatted O
    // and is unformatted itself.
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, QStringLiteral("x"));

    Spans expected{{"H2O", ""}};
    if (!readOnly)
        expected = Spans{{"H", ""}, {"2", "sub"}, {"Ox", ""}};
    QCOMPARE(describe(edit->document()), describe(expected));
    QCOMPARE(control.plainText(), plainOf(expected));
    // Covers both rows: no signal when read-only, at least one when editable.
    QCOMPARE(changed.isEmpty(), readOnly);
}

void TestFormulaControl::scriptKeys_data()
{
    // Steps: "^Down" / "^Up" press Ctrl with the arrow, "@s+n" selects n
    // characters from s, anything else is typed.
    QTest::addColumn<QString>("initialRtf");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<Spans>("expected");
    // Has the 2 as subscript already, for the rows where the key must switch off or replace.
    const QString h2o = QStringLiteral("{\\rtf1 H{\\sub 2}O}");

    // Without a selection the key switches the format for what is typed next, so every second
    // press returns to normal text.
    QTest::newRow("typing subscript") << QString() << QStringList{"H", "^Down", "2", "^Down", "SO", "^Down", "4"}
                                      << Spans{{"H", ""}, {"2", "sub"}, {"SO", ""}, {"4", "sub"}};
    QTest::newRow("typing superscript") << QString() << QStringList{"Ca", "^Up", "2+"}
                                        << Spans{{"Ca", ""}, {"2+", "super"}};
    // This is not RTF, so setRtfText() takes it as plain text.
    QTest::newRow("selection on") << QStringLiteral("H2O") << QStringList{"@1+1", "^Down"}
                                  << Spans{{"H", ""}, {"2", "sub"}, {"O", ""}};
    QTest::newRow("selection off") << h2o << QStringList{"@1+1", "^Down"} << Spans{{"H2O", ""}};
    // Only a selection that is subscript throughout is switched off; a mixed one becomes subscript
    // as a whole.
    QTest::newRow("partly subscript selection turns on")
        << h2o << QStringList{"@0+3", "^Down"} << Spans{{"H2O", "sub"}};
    QTest::newRow("superscript replaces subscript")
        << h2o << QStringList{"@1+1", "^Up"} << Spans{{"H", ""}, {"2", "super"}, {"O", ""}};
    // The three positions are a, the paragraph break and b. Both letters are subscript, so the key
    // switches them off.
    QTest::newRow("across paragraphs") << QStringLiteral("{\\rtf1 {\\sub a\\par b}}") << QStringList{"@0+3", "^Down"}
                                       << Spans{{"a\nb", ""}};
}

void TestFormulaControl::scriptKeys()
{
    QFETCH(QString, initialRtf);
    QFETCH(QStringList, steps);
    QFETCH(Spans, expected);
    FormulaControl control;
    control.setRtfText(initialRtf);
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    QTextEdit* edit = editorOf(control);
    edit->moveCursor(QTextCursor::End);
    // Created after the RTF is set, so that it counts only what the steps do.
    QSignalSpy changed(&control, &FormulaControl::changed);

    for (const QString& step : steps) {
        if (step == u"^Down" || step == u"^Up") {
            PressKey(edit, step == u"^Down" ? Qt::Key_Down : Qt::Key_Up, Qt::ControlModifier);
        } else if (step.startsWith(u'@')) {
            // "@1+1" gives the anchor 1 and the cursor position 2, a selection of one character.
            const QStringList range = step.mid(1).split(u'+');
            QTextCursor cursor = edit->textCursor();
            cursor.setPosition(range[0].toInt());
            cursor.setPosition(range[0].toInt() + range[1].toInt(), QTextCursor::KeepAnchor);
            edit->setTextCursor(cursor);
        } else {
            QTest::keyClicks(edit, step);
        }
    }
    QCOMPARE(describe(edit->document()), describe(expected));
    QVERIFY(!changed.isEmpty());

    // What the keys did has to survive in the RTF.
    FormulaControl reader;
    reader.setRtfText(control.rtfText());
    QCOMPARE(describe(editorOf(reader)->document()), describe(expected));
}

void TestFormulaControl::pasteKeepsFormulaFormatting_data()
{
    QTest::addColumn<QString>("mimeType");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<Spans>("expected");
    // The 40 half points and the font must be dropped, while the degree sign, still under \sub,
    // keeps its position.
    QTest::newRow("rtf") << "text/rtf" << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\fs40 CO\\sub 2\\'b0\\par}")
                         << Spans{{"xCO", ""}, {QString::fromUtf8("2°"), "sub"}};
    QTest::newRow("html") << "text/html"
                          << QByteArray("<span style=\"font-size:30pt; color:red; font-family:Courier\">"
                                        "C<b>O</b><sub>2</sub></span>")
                          << Spans{{"xC", ""}, {"O", "b"}, {"2", "sub"}};
    QTest::newRow("plain") << "text/plain" << QByteArray("NaCl") << Spans{{"xNaCl", ""}};
}

// Pastes behind an "x", so each expected text starts with it and the pasted part must not change
// its formatting.
void TestFormulaControl::pasteKeepsFormulaFormatting()
{
    QFETCH(QString, mimeType);
    QFETCH(QByteArray, data);
    QFETCH(Spans, expected);
    FormulaControl control;
    control.setFontSize(10);
    control.setPlainText(QStringLiteral("x"));
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    QTextEdit* edit = editorOf(control);
    edit->moveCursor(QTextCursor::End);

    // The clipboard takes ownership of the data, so it is not deleted here.
    auto* mime = new QMimeData;
    mime->setData(mimeType, data);
    QApplication::clipboard()->setMimeData(mime);
    edit->paste();

    QCOMPARE(describe(edit->document()), describe(expected));
    // Size, colour and font stay those of the control.
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // The properties must be absent, not merely equal to the control's values; a fragment
            // that held its own would no longer follow the control.
            QVERIFY(!f.hasProperty(QTextFormat::FontPointSize));
            QVERIFY(!f.hasProperty(QTextFormat::ForegroundBrush));
            QVERIFY(!f.hasProperty(QTextFormat::FontFamilies));
        }
    }
}

void TestFormulaControl::copyOffersRtf()
{
    FormulaControl control;
    // The first of the two spaces ends \nosupersub, the second is text, so the formula reads
    // "CaCO3 + H2O".
    control.setRtfText(QStringLiteral("{\\rtf1 CaCO\\sub 3\\nosupersub  + H\\sub 2\\nosupersub O}"));
    QTextEdit* edit = editorOf(control);
    QTextCursor cursor = edit->textCursor();
    // Positions 2 to 6 hold "CO3 ": the selection begins inside a run of plain text and ends after
    // the subscript.
    cursor.setPosition(2);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    edit->copy();

    // Word processors take the RTF; it must carry the subscript.
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    QVERIFY(mime && mime->hasFormat(QStringLiteral("text/rtf")));
    FormulaControl reader;
    // Latin-1 is enough here because the writer's RTF is pure ASCII.
    reader.setRtfText(QString::fromLatin1(mime->data(QStringLiteral("text/rtf"))));
    QCOMPARE(describe(editorOf(reader)->document()), describe(Spans{{"CO", ""}, {"3", "sub"}, {" ", ""}}));
}

// The tip is set on the outer control, but the mouse is over the editor's viewport, so the help
// event goes there and still has to bring up the control's tip.
void TestFormulaControl::toolTipShowsOverEditor()
{
    FormulaControl control;
    control.resize(200, 40);
    control.setToolTip(QStringLiteral("Sulfuric acid"));
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    QWidget* viewport = editorOf(control)->viewport();
    const QPoint at = viewport->rect().center();
    QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &help);
    // Retries until the text appears or the time runs out, so a tip shown with a delay passes too.
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Sulfuric acid"));
    QToolTip::hideText();
}

QTEST_MAIN(TestFormulaControl)
#include "test_formulacontrol.moc"
