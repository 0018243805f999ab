// What the record editors store of a text: every text whole, however long,
// also in the fields a Save did not change; no control character from what
// the user types or pastes into a one-line field or the formula; and a
// stored control character kept where the user did not touch the text.

#include "support/EditorDriver.h"
#include "support/Editors.h"
#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"

#include "platform/Rtf.h"
#include "platform/widgets/FormulaControl.h"
#include "state/Globals.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QTextEdit>
#include <QtTest>

namespace {

// One row per record editor, from which the data-driven tests build field texts, SQL and expected
// values. columns.at(i - 1) belongs to field i of the driver, since field 0 has no entry here; a
// column out of place would make a test compare one field with another field's column.
struct Editor {
    const char* window;
    const char* table;
    QStringList columns; // of txtFields(1) on, with the Swedish user interface
    const char* unit;    // what Save appends to the first field
};

// The chemical's nicknames stand German, English, Swedish, the reverse of its names and notes,
// because the fields run in that order. The temperature alone has a unit, so a text typed into its
// field is expected back with two more characters.
const Editor kEditors[] = {
    {"frmUMetal", "Metal", {"Name", "Description"}, ""},
    {"frmUPlast", "Plast", {"Name", "Description"}, ""},
    {"frmUTight", "Tight", {"Name", "Description"}, ""},
    {"frmUMisc", "Misc", {"Name", "Description"}, ""},
    {"frmUTemperature", "Temp", {"Temp"}, "\u00BAC"},
    {"frmUConcentration", "Conc", {"ConcentrationSE", "ConcentrationEN", "ConcentrationDE"}, ""},
    {"frmUReagex",
     "Chemical",
     {"Formula", "NameSE", "NameEN", "NameGE", "NoteSE", "NoteEN", "NoteGE", "NickNameGE", "NickNameEN", "NickNameSE"},
     ""},
};

const Editor& editor(const QString& window)
{
    for (const Editor& e : kEditors)
        if (window == QLatin1String(e.window))
            return e;
    qFatal("no such editor");
}

// Tells whether field 1 is entered through the formula control; where it is, the tests that fill
// in line edits start their loops at field 2.
bool isChemical(const Editor& e)
{
    return QLatin1String(e.window) == QLatin1String("frmUReagex");
}

// A text of its own for each field, longer than any field limit; the first
// letter is a capital, as the chemical editor's Swedish name gets one.
QString longText(int field, int length, const QString& inside = {})
{
    // The field number at the start keeps the texts apart, so a text stored in a wrong column
    // shows up. longText(3, 100000) begins with "F3 åäö€ "; such letters take two or three bytes
    // in UTF-8, so a limit counted in bytes shows as well as one counted in characters.
    QString text = QStringLiteral("F%1 åäö€ ").arg(field) + inside;
    const QString filler = QStringLiteral("Lång text %1 ÅÄÖ € ").arg(field);
    while (text.size() < length)
        text += filler;
    // The loop ends at or beyond the wanted length, and the cut makes it exact. The characters
    // used here are one UTF-16 unit each, so none is cut in half.
    text.truncate(length);
    return text;
}

// The column's bytes as stored, and a text's bytes as it should be stored.
QByteArray storedBytes(const QString& table, const QString& column, qint64 id)
{
    // hex() makes the query return plain ASCII digits, so no text conversion on the way can hide a
    // changed byte; fromHex() turns them back. An å comes as C3A5, its UTF-8 form, which the
    // callers compare with toUtf8().
    return QByteArray::fromHex(
        SqlValue(QStringLiteral("SELECT hex(%1) FROM %2 WHERE ID = %3").arg(column, table).arg(id)).toLatin1());
}

qint64 newestId(const QString& table)
{
    return SqlValue(QStringLiteral("SELECT max(ID) FROM %1").arg(table)).toLongLong();
}

} // namespace

// Qt Test calls init() before and cleanup() after each data row, so every row has its own folder,
// globals, recorder and editor, and no text of one row can be found by the next.
class EditorTextsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<RecordingPlatform> recorder;
    std::unique_ptr<QDialog> window;

    // The driver works on the window owned by the member above, so it is of use only until the
    // next open() or cleanup(). A window that does not become active gives a warning, and the test
    // goes on.
    EditorDriver open(const QString& name)
    {
        window = MakeEditor(name);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("the editor did not become active");
        return EditorDriver(window.get());
    }

    // Null in an editor without a formula control, so this helper and the next are for the
    // chemical editor alone.
    FormulaControl* formula() const { return window->findChild<FormulaControl*>(); }
    QTextEdit* formulaEdit() const { return formula()->findChild<QTextEdit*>(); }

private Q_SLOTS:
    void init()
    {
        folder = std::make_unique<TestFolder>(TestFolder::Data::Empty);
        folder->startGlobals();
        recorder = std::make_unique<RecordingPlatform>();
    }

    void cleanup()
    {
        window.reset();
        recorder.reset();
        folder.reset();
    }

    void everyFieldTakesAHundredThousandCharacters_data()
    {
        QTest::addColumn<QString>("window");
        for (const Editor& e : kEditors)
            QTest::newRow(e.window) << QString::fromLatin1(e.window);
    }

    void everyFieldTakesAHundredThousandCharacters()
    {
        // From here the local name hides the member; open() still stores the editor in the member.
        QFETCH(QString, window);
        const Editor& e = editor(window);
        const QString table = QLatin1String(e.table);
        EditorDriver d = open(window);
        QVERIFY(d.press("cmdAdd"));
        const bool chemical = isChemical(e);
        if (chemical)
            formula()->setPlainText(longText(1, 100000));
        for (int i = chemical ? 2 : 1; i <= e.columns.size(); ++i) {
            // Pasted, as a text of this size comes.
            QVERIFY(d.type(i, QString()));
            QGuiApplication::clipboard()->setText(longText(i, 100000));
            d.field(i)->paste();
        }
        QVERIFY(d.press("cmdUpdate"));
        QCOMPARE(recorder->boxTexts(), QStringList());

        const qint64 id = newestId(table);
        for (int i = 1; i <= e.columns.size(); ++i) {
            // For the temperature, 100000 typed characters and the unit make 100002 stored ones.
            const QString expected = longText(i, 100000) + (i == 1 ? QString::fromUtf8(e.unit) : QString());
            QVERIFY2(storedBytes(table, e.columns.at(i - 1), id) == expected.toUtf8(), e.columns.at(i - 1).toUtf8());
        }
        if (chemical) {
            const QString rtf = SqlValue(QStringLiteral("SELECT FormulaRTF FROM Chemical WHERE ID = %1").arg(id));
            // An RTF text ends with the brace that closes its outermost group, so a text cut off
            // on its way to the column would lack it; the next check reads the whole formula back.
            QVERIFY(rtf.endsWith(QLatin1Char('}')));
            QCOMPARE(Rtf::plainText(Rtf::read(rtf)), longText(1, 100000));
        }
    }

    void anEditKeepsTheTextsItDidNotChange_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("changed");  // the field typed into; 0: none
        QTest::addColumn<bool>("typeset"); // the chemical has a stored RTF formula
        // Each row changes one field and leaves at least one other as it was: the second field as
        // a rule, NameEN for the chemical. The temperature has a single field, so there nothing is
        // typed, and Edit followed by Save must keep it.
        for (const Editor& e : kEditors) {
            if (QLatin1String(e.table) == QLatin1String("Temp")) {
                QTest::newRow(e.window) << QString::fromLatin1(e.window) << 0 << false;
            } else if (isChemical(e)) {
                // Edited in its English name only.
                QTest::newRow("frmUReagex, plain formula") << QString::fromLatin1(e.window) << 3 << false;
                QTest::newRow("frmUReagex, typeset formula") << QString::fromLatin1(e.window) << 3 << true;
            } else {
                QTest::newRow(e.window) << QString::fromLatin1(e.window) << 2 << false;
            }
        }
    }

    // The texts are longer than any field limit and hold tabs and line
    // breaks of their own.
    void anEditKeepsTheTextsItDidNotChange()
    {
        QFETCH(QString, window);
        QFETCH(int, changed);
        QFETCH(bool, typeset);
        const Editor& e = editor(window);
        const QString table = QLatin1String(e.table);
        const bool chemical = isChemical(e);
        QStringList texts;
        // Field 1 gets 34000 characters, field 2 35000 and so on to 43000 for field 10. The unit
        // is added here because the row is inserted by SQL, past the Save that would append it.
        for (int i = 1; i <= e.columns.size(); ++i)
            texts << longText(i, 33000 + 1000 * i, QStringLiteral("tab\there, line\nbreak, "))
                    + (i == 1 ? QString::fromUtf8(e.unit) : QString());
        QString rtf;
        if (chemical) {
            // The formula gets no tab or line break, since the formula control keeps it to one
            // line. The Swedish note has CR LF in place of LF, so a change of line ends would show
            // too.
            texts[0] = longText(1, 35000);
            texts[4] = longText(5, 40000, QStringLiteral("tab\there, line\r\nbreak, "));
            // 20000 characters in the normal line and the other 15000 as a subscript, so the
            // stored RTF holds a format that a rebuild from the plain text would lose.
            if (typeset)
                rtf = Rtf::write({{texts[0].left(20000), {}}, {texts[0].mid(20000), {false, false, Rtf::Script::Sub}}},
                                 QStringLiteral("Arial"), 10);
        }
        // For Metal this gives (ID, Name, Description, Egen, Med) VALUES (900, ?, ?, -1, -1). For
        // the chemical, FormulaRTF follows Med, so its value is parameter 11, after the ten texts.
        // Egen -1 makes the row the user's own, which may be edited without the maintainer mode.
        Statement insert = gDB->prepare(
            QStringLiteral("INSERT INTO %1 (ID, %2, Egen, Med%3) VALUES (900%4, -1, -1%5)")
                .arg(table, e.columns.join(QStringLiteral(", ")), chemical ? QStringLiteral(", FormulaRTF") : QString(),
                     QStringLiteral(", ?").repeated(e.columns.size()), chemical ? QStringLiteral(", ?") : QString()));
        for (int i = 0; i < texts.size(); ++i)
            insert.bind(i + 1, texts.at(i));
        if (chemical) {
            if (typeset)
                insert.bind(texts.size() + 1, rtf);
            else
                insert.bindNull(texts.size() + 1);
        }
        insert.exec();

        EditorDriver d = open(window);
        // The list shows the Swedish name in the chemical editor, which is texts[1], and the first
        // column elsewhere, for a temperature with its unit.
        QVERIFY(d.select(texts.at(chemical ? 1 : 0)));
        QVERIFY(d.press("cmdEdit"));
        if (changed != 0)
            QVERIFY(d.type(changed, QStringLiteral("Ändrad")));
        QVERIFY(d.press("cmdUpdate"));
        QCOMPARE(recorder->boxTexts(), QStringList());

        for (int i = 1; i <= e.columns.size(); ++i) {
            const QString expected = i == changed ? QStringLiteral("Ändrad") : texts.at(i - 1);
            QVERIFY2(storedBytes(table, e.columns.at(i - 1), 900) == expected.toUtf8(), e.columns.at(i - 1).toUtf8());
        }
        if (chemical) {
            const QString stored = SqlValue(QStringLiteral("SELECT FormulaRTF FROM Chemical WHERE ID = 900"));
            // The stored typesetting comes back as it was; a plain formula
            // gets its whole typesetting.
            if (typeset)
                QVERIFY(stored == rtf);
            QVERIFY(stored.endsWith(QLatin1Char('}')));
            QCOMPARE(Rtf::plainText(Rtf::read(stored)), texts[0]);
        }
    }

    void pastedControlCharactersBecomeBlanks_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("stored");
        // CR LF counts as one line break and gives one blank; tab, LF, CR, U+0001 and U+2029 give
        // one each, the last of them the blank at the end of the stored text.
        for (const Editor& e : kEditors)
            QTest::newRow(e.window) << QString::fromLatin1(e.window)
                                    << QStringLiteral("Ett\ttvå\r\ntre\nfyra\rfem\x01sex\u2029")
                                    << QStringLiteral("Ett två tre fyra fem sex ");
        QTest::newRow("nothing to change")
            << QStringLiteral("frmUMetal") << QStringLiteral("Järn, gjutet") << QStringLiteral("Järn, gjutet");
    }

    // Pasted into the middle of a typed text; the typing goes on after it.
    void pastedControlCharactersBecomeBlanks()
    {
        QFETCH(QString, window);
        QFETCH(QString, pasted);
        QFETCH(QString, stored);
        const Editor& e = editor(window);
        EditorDriver d = open(window);
        QVERIFY(d.press("cmdAdd"));
        const int first = isChemical(e) ? 2 : 1;
        for (int i = first; i <= e.columns.size(); ++i) {
            QLineEdit* field = d.field(i);
            field->setFocus();
            // With the caret between A and Z the paste lands in the middle, and the "!" typed next
            // must stand right behind it. The capital A keeps the capital-letter rule of the
            // chemical's Swedish name from changing the text.
            QTest::keyClicks(field, QStringLiteral("AZ"));
            QTest::keyClick(field, Qt::Key_Left);
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClicks(field, QStringLiteral("!"));
            QCOMPARE(field->text(), QStringLiteral("A") + stored + QStringLiteral("!Z"));
        }
        QVERIFY(d.press("cmdUpdate"));
        QCOMPARE(recorder->boxTexts(), QStringList());
        const qint64 id = newestId(QLatin1String(e.table));
        for (int i = first; i <= e.columns.size(); ++i)
            QCOMPARE(SqlValue(QStringLiteral("SELECT %1 FROM %2 WHERE ID = %3")
                                  .arg(e.columns.at(i - 1), QLatin1String(e.table))
                                  .arg(id)),
                     QStringLiteral("A") + stored + QStringLiteral("!Z")
                         + (i == 1 ? QString::fromUtf8(e.unit) : QString()));
    }

    void theFormulaIsOneLine_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("formula"); // stored, the typing "AB" and "CD" around it

        QTest::newRow("Enter typed") << "Enter"
                                     << "ABCD";
        QTest::newRow("Shift+Enter typed") << "Shift+Enter"
                                           << "ABCD";
        // Pasted is " x", CR LF, "y", tab, LF, "z ": CR LF gives one blank, tab and LF one each,
        // so two blanks stand between y and z.
        QTest::newRow("lines pasted as text") << "text"
                                              << "AB x y  z CD";
        QTest::newRow("paragraphs pasted as a web page") << "html"
                                                         << "ABx yCD";
        QTest::newRow("paragraphs pasted as RTF") << "rtf"
                                                  << "ABx yCD";
    }

    void theFormulaIsOneLine()
    {
        QFETCH(QString, how);
        QFETCH(QString, formula);
        EditorDriver d = open(QStringLiteral("frmUReagex"));
        QVERIFY(d.press("cmdAdd"));
        QTextEdit* edit = formulaEdit();
        QVERIFY(edit->hasFocus());
        QTest::keyClicks(edit, QStringLiteral("AB"));
        if (how == QLatin1String("Enter")) {
            QTest::keyClick(edit, Qt::Key_Return);
            QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
        } else if (how == QLatin1String("Shift+Enter")) {
            QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
        } else {
            // One format alone is put on the clipboard, so the control has to take that one.
            // setMimeData() takes over the object, so it is not deleted here.
            auto* data = new QMimeData;
            if (how == QLatin1String("text"))
                data->setText(QStringLiteral(" x\r\ny\t\nz "));
            else if (how == QLatin1String("html"))
                data->setHtml(QStringLiteral("<p>x</p><p>y</p>"));
            else
                data->setData(QStringLiteral("text/rtf"), QByteArray("{\\rtf1\\ansi x\\par y\\par}"));
            QGuiApplication::clipboard()->setMimeData(data);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        }
        QTest::keyClicks(edit, QStringLiteral("CD"));
        // Enter must not have pressed a button either: the editor is still adding.
        QVERIFY(d.editMode());
        QVERIFY(d.type(2, QStringLiteral("Prov")));
        QVERIFY(d.press("cmdUpdate"));
        QCOMPARE(recorder->boxTexts(), QStringList());
        QCOMPARE(SqlValue(QStringLiteral("SELECT Formula FROM Chemical WHERE NameSE = 'Prov'")), formula);
        QCOMPARE(Rtf::plainText(
                     Rtf::read(SqlValue(QStringLiteral("SELECT FormulaRTF FROM Chemical WHERE NameSE = 'Prov'")))),
                 formula);
    }
};

QTEST_MAIN(EditorTextsTest)
#include "test_editortexts.moc"
