// The standard buttons of the message boxes and the input box speak the
// interface's language, and follow it when the active file changes.

#include "support/GuiHelpers.h"
#include "support/TestFolder.h"

#include "platform/Platform.h"
#include "platform/StandardButtons.h"
#include "state/Globals.h"
#include "texts/LanguageList.h"

#include <QAbstractButton>
#include <QDialog>
#include <QtTest>

namespace {

enum class Box { Question, Message, AccessCode };

// Shows the box through the program's platform and reads its buttons'
// texts while it is open.
QStringList buttonTexts(Box kind)
{
    QStringList texts;
    // The reader is registered before the box opens because the calls below block while it is
    // shown. Rejecting the dialog at the end lets them return; without that the test would hang.
    WhenModal([&texts](QWidget* dialog) {
        // Hidden buttons are left out, so the result holds just what the user can see.
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->isVisible())
                texts << button->text();
        static_cast<QDialog*>(dialog)->reject();
    });
    switch (kind) {
    case Box::Question:
        platform().messageBox(QStringLiteral("?"), Msg::YesNo | Msg::Question | Msg::DefaultButton2, QString());
        break;
    case Box::Message:
        platform().messageBox(QStringLiteral("!"), Msg::Exclamation, QString());
        break;
    case Box::AccessCode:
        platform().inputBox(QStringLiteral("Lösen?"), QStringLiteral("Lösen"), QString(), Platform::Echo::Masked);
        break;
    }
    // The order of buttons varies with the platform's style. Sorting removes that, which is why
    // the expected lists are sorted too: "&No" before "&Yes", "Avbryt" before "OK".
    texts.sort();
    return texts;
}

} // namespace

// Needed before Box is used as a column type and fetched from the test data, and it has to stand
// outside any namespace.
Q_DECLARE_METATYPE(Box)

class StandardButtonsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Both settings belong to the process and not to a window, so a Swedish row would otherwise
    // carry over into the next one.
    void cleanup()
    {
        SetSwedishStandardButtons(false);
        ResetGlobals();
    }

    void buttonsFollowTheActiveLanguage_data()
    {
        QTest::addColumn<QStringList>("chosen"); // language files, in the order chosen
        QTest::addColumn<Box>("box");
        QTest::addColumn<QStringList>("texts");
        const QStringList swedish{"LangSE.ini"};
        const QStringList english{"LangEN.ini"};
        // Choosing Swedish first shows that the Swedish texts are withdrawn again, which the rows
        // starting in English cannot show.
        const QStringList backToEnglish{"LangSE.ini", "LangEN.ini"};
        QTest::newRow("Swedish question") << swedish << Box::Question << QStringList{"&Ja", "&Nej"};
        QTest::newRow("Swedish message") << swedish << Box::Message << QStringList{"OK"};
        QTest::newRow("Swedish access code") << swedish << Box::AccessCode << QStringList{"Avbryt", "OK"};
        QTest::newRow("English question") << english << Box::Question << QStringList{"&No", "&Yes"};
        QTest::newRow("English access code") << english << Box::AccessCode << QStringList{"Cancel", "OK"};
        QTest::newRow("Swedish, then English question") << backToEnglish << Box::Question << QStringList{"&No", "&Yes"};
        QTest::newRow("Swedish, then English access code")
            << backToEnglish << Box::AccessCode << QStringList{"Cancel", "OK"};
    }

    void buttonsFollowTheActiveLanguage()
    {
        QFETCH(QStringList, chosen);
        QFETCH(Box, box);
        QFETCH(QStringList, texts);
        TestFolder folder(TestFolder::Data::None, QString());
        SetProgramFolder(folder.path());
        // Activated in the listed order, so the last file decides the language of the box opened
        // afterwards.
        for (const QString& file : chosen)
            QVERIFY(!ActivateLanguageFile(file));
        QCOMPARE(buttonTexts(box), texts);
    }
};

QTEST_MAIN(StandardButtonsTest)
#include "test_standardbuttons.moc"
