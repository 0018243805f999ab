// Texts from the active language file: look-ups, the Tag syntax, where a
// control's caption goes, and the error messages.

#include "support/RecordingPlatform.h"
#include "support/TestFolder.h"

#include "platform/widgets/FormulaControl.h"
#include "platform/widgets/ListView.h"
#include "state/Globals.h"
#include "texts/Messages.h"
#include "texts/Texter.h"
#include "texts/widgets/ControlTexts.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

// Every test gets a new program folder with a small bin/lang.ini of its own making, so the
// expected texts do not depend on the delivered files. Tests that need other content write over
// that file.
class TexterTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> folder;

    // Replaces the whole file, so keys written earlier are gone unless repeated. The lines land in
    // the [System] section and must bring their own line ends.
    void language(const QByteArray& lines)
    {
        folder->write(QStringLiteral("bin/lang.ini"), "[System]\r\nlang=Test\r\n" + lines);
    }

private Q_SLOTS:
    // The folder is created first because both the program's folder setting and language() use it.
    void init()
    {
        folder = std::make_unique<TestFolder>(TestFolder::Data::None, QString());
        SetProgramFolder(folder->path());
        // R0001 and R0002 are ordinary texts; the next three are the special cases: a value with
        // the missing-text marker, one with a leading blank and an empty one. R0026 and R0030 hold
        // the words the expected error messages begin with, and R0300 is longer than a look-up
        // returns.
        language("R0001=Caption A\r\nR0002=Tip B\r\nR0003=<<SAKNAS>> C\r\nR0004= appended\r\nR0005=\r\n"
                 "R0026=Fel\r\nR0030=Textfel\r\n"
                 "R0300="
                 + QByteArray(300, 'x') + "\r\n");
    }

    // Destroying the folder also deletes it from disk, so nothing written by one test reaches the
    // next.
    void cleanup() { folder.reset(); }

    void lookUps()
    {
        QCOMPARE(TextTillAndra(QStringLiteral("R0001")), QStringLiteral("Caption A"));
        // Keys are found regardless of case; an unknown key and an empty one both give an empty
        // text rather than an error.
        QCOMPARE(TextTillAndra(QStringLiteral("r0001")), QStringLiteral("Caption A"));
        QCOMPARE(TextTillAndra(QStringLiteral("R0999")), QString());
        QCOMPARE(TextTillAndra(QString()), QString());
        // A look-up cuts its result at 254 characters, so 300 come back as 254.
        QCOMPARE(TextTillAndra(QStringLiteral("R0300")).size(), 254);
        // The same value in full as a caption.
        QLabel label;
        // Setting a caption does not go through that limit, so all 300 characters must arrive in
        // the label.
        TextTillControl(&label, QStringLiteral("R0300"), true);
        QCOMPARE(label.text().size(), 300);
    }

    // A tag reads caption key, then optionally a plus and the key of a text to append, then
    // optionally a semicolon and the tooltip key. Parts not given come back empty.
    void splitTag_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("A") << "R0001" << QStringList{"R0001", "", ""};
        QTest::newRow("A;B") << "R0001;R0002" << QStringList{"R0001", "", "R0002"};
        QTest::newRow(";B") << ";R0002" << QStringList{"", "", "R0002"};
        QTest::newRow("A+C") << "R0001+R0004" << QStringList{"R0001", "R0004", ""};
        QTest::newRow("A+C;B") << "R0001+R0004;R0002" << QStringList{"R0001", "R0004", "R0002"};
        // The semicolon is the stronger separator: a plus behind it belongs to the tooltip part
        // and does not start an appended key.
        QTest::newRow("plus after semicolon") << "R0001;R0002+x" << QStringList{"R0001", "", "R0002+x"};
    }

    void splitTag()
    {
        QFETCH(QString, tag);
        QFETCH(QStringList, parts);
        const TagParts p = SplitTag(tag);
        // The extra parentheses are needed because the preprocessor would otherwise take the
        // commas inside the braces as separators of macro arguments.
        QCOMPARE((QStringList{p.captionKey, p.appendKey, p.tooltipKey}), parts);
    }

    // Each row names a kind of control, its tag, and the caption and tooltip it must end up with.
    // A caption of "design" means that the text given at creation must survive.
    void captionGoesByControlType_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("label caption") << "label"
                                       << "R0001"
                                       << "Caption A"
                                       << "";
        QTest::newRow("button caption and tip") << "button"
                                                << "R0001;R0002"
                                                << "Caption A"
                                                << "Tip B";
        QTest::newRow("frame caption and tip") << "frame"
                                               << "R0001;R0002"
                                               << "Caption A"
                                               << "Tip B";
        // The text of an input field is the user's data, so a single key becomes the tooltip and
        // the content stays untouched. Drop-down lists and list views follow the same rule below.
        QTest::newRow("text box gets a tooltip") << "textbox"
                                                 << "R0001"
                                                 << "design"
                                                 << "Caption A";
        QTest::newRow("combo gets a tooltip") << "combo"
                                              << "R0001"
                                              << ""
                                              << "Caption A";
        QTest::newRow("list view gets a tooltip") << "listview"
                                                  << "R0001"
                                                  << ""
                                                  << "Caption A";
        QTest::newRow("image tooltip only") << "image"
                                            << ";R0002"
                                            << ""
                                            << "Tip B";
        // The image is a QLabel like the one in the first row, yet its single key becomes a
        // tooltip instead of a caption.
        QTest::newRow("image single key tooltip") << "image"
                                                  << "R0001"
                                                  << ""
                                                  << "Caption A";
        QTest::newRow("formula tooltip") << "formula"
                                         << "R0001"
                                         << ""
                                         << "Caption A";
        // Unlike the input fields, a tab control does not turn a single key into a tooltip; only a
        // key after the semicolon counts, as the next row shows.
        QTest::newRow("tab gets nothing") << "tab"
                                          << "R0001"
                                          << ""
                                          << "";
        QTest::newRow("tab tip") << "tab"
                                 << "R0001;R0002"
                                 << ""
                                 << "Tip B";
        QTest::newRow("menu item") << "action"
                                   << "R0001"
                                   << "Caption A"
                                   << "";
        // R0999 is not in the file. A control then keeps its design text, whereas a window title
        // is emptied in the same case.
        QTest::newRow("missing caption key keeps design") << "button"
                                                          << "R0999"
                                                          << "design"
                                                          << "";
        // The file has a blank after the equals sign of R0004, but it does not survive reading:
        // "Caption A" and "appended" meet without a space.
        QTest::newRow("appended text") << "label"
                                       << "R0001+R0004"
                                       << "Caption Aappended"
                                       << "";
        // R0003 holds the marker <<SAKNAS>> followed by more text. The marker makes the whole
        // value count as missing, so not even the " C" is appended.
        QTest::newRow("appended missing marker") << "label"
                                                 << "R0001+R0003"
                                                 << "Caption A"
                                                 << "";
        QTest::newRow("appended empty") << "label"
                                        << "R0001+R0005"
                                        << "Caption A"
                                        << "";
        QTest::newRow("appended with tip") << "label"
                                           << "R0001+R0004;R0002"
                                           << "Caption Aappended"
                                           << "Tip B";
        // R0005 exists but is empty, and must leave the tooltip unset without disturbing the
        // caption.
        QTest::newRow("empty tip ignored") << "button"
                                           << "R0001;R0005"
                                           << "Caption A"
                                           << "";
    }

    void captionGoesByControlType()
    {
        QFETCH(QString, kind);
        QFETCH(QString, tag);
        QFETCH(QString, caption);
        QFETCH(QString, tooltip);
        QDialog window;
        QObject* control = nullptr;
        // Each branch stores how to read the caption of its control, so the checks at the end are
        // the same for all kinds.
        std::function<QString()> captionOf;
        std::function<QString()> tipOf;
        // The cast holds for widgets only. The menu item is a QAction and no QWidget, so its
        // branch supplies a reader of its own. The control is captured by reference because it is
        // set later.
        auto widgetTip = [&] { return static_cast<QWidget*>(control)->toolTip(); };
        if (kind == QLatin1String("label")) {
            auto* w = new QLabel(QStringLiteral("design"), &window);
            control = w;
            captionOf = [w] { return w->text(); };
        } else if (kind == QLatin1String("button")) {
            auto* w = new QPushButton(QStringLiteral("design"), &window);
            control = w;
            captionOf = [w] { return w->text(); };
        } else if (kind == QLatin1String("frame")) {
            auto* w = new QGroupBox(QStringLiteral("design"), &window);
            control = w;
            captionOf = [w] { return w->title(); };
        } else if (kind == QLatin1String("textbox")) {
            auto* w = new QLineEdit(QStringLiteral("design"), &window);
            control = w;
            captionOf = [w] { return w->text(); };
        } else if (kind == QLatin1String("combo")) {
            auto* w = new QComboBox(&window);
            control = w;
            captionOf = [w] { return w->currentText(); };
        } else if (kind == QLatin1String("listview")) {
            auto* w = new ListView(&window);
            control = w;
            // A list view has no caption to read, so the row expects an empty one and in effect
            // checks the tooltip alone.
            captionOf = [] { return QString(); };
        } else if (kind == QLatin1String("image")) {
            auto* w = new QLabel(&window);
            // The object name is the only thing besides its empty text that sets this label apart
            // from the "label" kind, so it must be given before the text is applied.
            w->setObjectName(QStringLiteral("imgLogo"));
            control = w;
            captionOf = [w] { return w->text(); };
        } else if (kind == QLatin1String("formula")) {
            auto* w = new FormulaControl(&window);
            control = w;
            captionOf = [w] { return w->plainText(); };
        } else if (kind == QLatin1String("tab")) {
            auto* w = new QTabWidget(&window);
            control = w;
            captionOf = [] { return QString(); };
        } else {
            auto* w = new QAction(QStringLiteral("design"), &window);
            control = w;
            captionOf = [w] { return w->text(); };
            // A QAction without a tooltip of its own returns its text instead, so a tooltip equal
            // to the text is read as none.
            tipOf = [w] { return w->toolTip() == w->text() ? QString() : w->toolTip(); };
        }
        if (!tipOf)
            tipOf = widgetTip;
        RecordingPlatform recorder;
        QVERIFY(TextTillControl(control, tag, true));
        QCOMPARE(captionOf(), caption);
        QCOMPARE(tipOf(), tooltip);
        // Wrong placement could also show up as a reported error, so no message box may have been
        // asked for.
        QVERIFY(recorder.boxes.isEmpty());
    }

    void tooltipsOnlyWhenAsked()
    {
        QLineEdit edit;
        // With the last argument false the key that would become the tooltip of a text box is not
        // used at all.
        TextTillControl(&edit, QStringLiteral("R0001"), false);
        QCOMPARE(edit.toolTip(), QString());
        // An empty tag is answered with false, which tells the caller that there was nothing to
        // set.
        QVERIFY(!TextTillControl(&edit, QString(), true));
    }

    // One control that cannot take its caption must cost one message and nothing else; the form's
    // remaining controls still get their texts.
    void controlWithoutCaptionReportsAndFormGoesOn()
    {
        QDialog window;
        window.setProperty("Tag", QStringLiteral("R0999"));
        window.setWindowTitle(QStringLiteral("design"));
        // A plain QFrame has no title, so its caption key has nowhere to go and leads to the error
        // expected below.
        auto* frame = new QFrame(&window);
        frame->setObjectName(QStringLiteral("fraBox"));
        frame->setProperty("Tag", QStringLiteral("R0001"));
        auto* label = new QLabel(&window);
        label->setProperty("Tag", QStringLiteral("R0001"));
        RecordingPlatform recorder;
        QVERIFY(SetTextOfForm(&window));
        // A missing window key empties the caption.
        QCOMPARE(window.windowTitle(), QString());
        // The label was created after the failing frame, so its caption shows that the walk went
        // on.
        QCOMPARE(label->text(), QStringLiteral("Caption A"));
        QCOMPARE(recorder.boxes.size(), 1);
        QCOMPARE(recorder.boxes[0].text,
                 QStringLiteral("Textfel 438 (Object doesn't support this property or method) in procedure "
                                "TextTillControl in Module mTexter"));
        // This message goes out without flags and without a title, unlike the ones from FormError
        // and ModuleError.
        QCOMPARE(recorder.boxes[0].flags, 0);
        QVERIFY(!recorder.boxes[0].title.has_value());
    }

    void replacedFileIsUsedAtOnce()
    {
        // The look-up before the change matters: had the old content been kept in memory, the
        // second look-up would still return "Caption A".
        QCOMPARE(TextTillAndra(QStringLiteral("R0001")), QStringLiteral("Caption A"));
        language("R0001=New text\r\n");
        QCOMPARE(TextTillAndra(QStringLiteral("R0001")), QStringLiteral("New text"));
    }

    void standardErrorMessage()
    {
        // Both messages must carry this global as their title. They differ only in wording: one
        // names a Form, the other a Module.
        gTitel = QStringLiteral("Title");
        RecordingPlatform recorder;
        FormError(AppError(3021, QStringLiteral("No current record")), QStringLiteral("Visa"),
                  QStringLiteral("frmChemical"));
        ModuleError(AppError(5, QStringLiteral("database is locked")), QStringLiteral("GetEgen"),
                    QStringLiteral("mMain"));
        QCOMPARE(recorder.boxes.size(), 2);
        QCOMPARE(recorder.boxes[0].text,
                 QStringLiteral("Fel 3021 (No current record) in procedure Visa in Form frmChemical"));
        QCOMPARE(recorder.boxes[1].text,
                 QStringLiteral("Fel 5 (database is locked) in procedure GetEgen in Module mMain"));
        for (const auto& box : recorder.boxes) {
            QCOMPARE(box.flags, 16);
            QCOMPARE(box.title, std::optional<QString>(QStringLiteral("Title")));
        }
    }

    // Both delivered files go through the same checks, as the rules hold for either language.
    void deliveredLanguageFilesMeetTheirRules_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("Swedish") << "LangSE.ini";
        QTest::newRow("English") << "LangEN.ini";
    }

    void deliveredLanguageFilesMeetTheirRules()
    {
        QFETCH(QString, file);
        // The delivered file's bytes replace the small test file, so the look-ups below read it as
        // the active language.
        folder->write(QStringLiteral("bin/lang.ini"), [&] {
            QFile f(folder->file(QStringLiteral("bin/") + file));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }());
        // These Swedish words in brackets must stand in the English file too, so they are fixed
        // parts of the texts and not to be translated.
        const QList<QPair<const char*, const char*>> markers = {
            {"R0067", "(Koncentration)"}, {"R0107", "(Temperatur)"}, {"R0073", "(Övrigt)"},
            {"R0110", "(Tätning)"},       {"R0086", "(Plast)"},      {"R0070", "(Metall)"},
        };
        // The key is passed as the failure message, so a failing run names the text that lacks its
        // marker.
        for (const auto& [key, marker] : markers)
            QVERIFY2(TextTillAndra(QLatin1String(key)).contains(QString::fromUtf8(marker)), key);
        // For these three texts the first character is the fixed part: plus, minus and zero. What
        // follows may differ between the languages.
        QVERIFY(TextTillAndra(QStringLiteral("R0112")).startsWith(QLatin1Char('+')));
        QVERIFY(TextTillAndra(QStringLiteral("R0113")).startsWith(QLatin1Char('-')));
        QVERIFY(TextTillAndra(QStringLiteral("R0114")).startsWith(QLatin1Char('0')));
    }
};

QTEST_MAIN(TexterTest)
#include "test_texter.moc"
