// Plain formulas typeset for the formula control, and the delivered
// database carrying that form.

#include "support/ProgramFolder.h"

#include "platform/Database.h"
#include "platform/FormulaMarkup.h"
#include "platform/Rtf.h"
#include "state/Config.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// "_{..}" for a subscript run, "^{..}" for a superscript run.
QString markup(const Rtf::Runs& runs)
{
    QString out;
    for (const Rtf::Run& run : runs) {
        // None of the expected strings holds an exclamation mark, so a run that comes out bold or
        // italic fails the comparison instead of passing unseen.
        if (run.format.bold || run.format.italic)
            out += QStringLiteral("!");
        switch (run.format.script) {
        case Rtf::Script::Normal:
            out += run.text;
            break;
        case Rtf::Script::Sub:
            out += QStringLiteral("_{") + run.text + QLatin1Char('}');
            break;
        case Rtf::Script::Super:
            out += QStringLiteral("^{") + run.text + QLatin1Char('}');
            break;
        }
    }
    return out;
}

} // namespace

class FormulaMarkupTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before the test of the same name and calls that test once per row. The
    // second column is written in the notation of markup(), so H2SO4 is expected as five runs: H,
    // sub 2, SO, sub 4 and no charge.
    void typesetsCountsAndCharges_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("typeset");
        QTest::newRow("counts") << "H2SO4"
                                << "H_{2}SO_{4}";
        QTest::newRow("no counts") << "NaOH"
                                   << "NaOH";
        QTest::newRow("count inside") << "CH3COOH"
                                      << "CH_{3}COOH";
        QTest::newRow("two-digit counts") << "C12H22O11"
                                          << "C_{12}H_{22}O_{11}";
        // A digit straight after a closing bracket is a count too, just as one after an element
        // letter.
        QTest::newRow("bracket count") << "(CH3)2CHOH"
                                       << "(CH_{3})_{2}CHOH";
        QTest::newRow("bracket at the end") << "Al2(SO4)3"
                                            << "Al_{2}(SO_{4})_{3}";
        // Digits with nothing before them multiply the whole formula and stay on the line; only
        // the later 2, which follows H, is lowered.
        QTest::newRow("leading coefficient") << "2H2O"
                                             << "2H_{2}O";
        // The dot starts a new part: the 5 after it is a coefficient again, while the 4 before it
        // and the 2 after H are counts.
        QTest::newRow("hydrate") << QString::fromUtf8("CuSO4·5H2O") << QString::fromUtf8("CuSO_{4}·5H_{2}O");
        QTest::newRow("en dash mixture") << QString::fromUtf8("HNO3–3HCl") << QString::fromUtf8("HNO_{3}–3HCl");
        // A hyphen with more formula after it is a bond and stays normal. The same character at
        // the end, as in the anion row below, is a charge and is raised.
        QTest::newRow("hyphen bond") << "C6H5-CH3"
                                     << "C_{6}H_{5}-CH_{3}";
        // Count and charge stand side by side as two runs, so the 4 must end its subscript before
        // the plus is raised.
        QTest::newRow("cation") << "NH4+"
                                << "NH_{4}^{+}";
        QTest::newRow("anion") << "Cl-"
                               << "Cl^{-}";
        QTest::newRow("bracketed ion") << "Fe(CN)6-"
                                       << "Fe(CN)_{6}^{-}";
        QTest::newRow("empty") << ""
                               << "";
    }

    void typesetsCountsAndCharges()
    {
        QFETCH(QString, formula);
        QFETCH(QString, typeset);
        QCOMPARE(markup(FormulaRuns(formula)), typeset);

        // The RTF reads back to the same runs, in the view's font and size.
        const QString rtf = FormulaRtf(formula);
        // An empty formula gives an empty string, not an RTF document without text. The return is
        // needed because the font and size checks below cannot hold for an empty string.
        if (formula.isEmpty()) {
            QCOMPARE(rtf, QString());
            return;
        }
        QVERIFY(Rtf::looksLikeRtf(rtf));
        QVERIFY(rtf.contains(QStringLiteral(" Arial;")));
        // RTF gives font sizes in half-points, so 20 means 10 points.
        QVERIFY(rtf.contains(QStringLiteral("\\fs20")));
        QCOMPARE(markup(Rtf::read(rtf)), typeset);
        // The text without its scripts must be the formula as typed, which shows that writing and
        // reading RTF neither loses nor adds a character.
        QCOMPARE(Rtf::plainText(Rtf::read(rtf)), formula);
    }

    void deliveredDatabaseCarriesTypesetFormulas()
    {
        // Declared before the database, so it is destroyed after it and the folder is removed
        // last.
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Reagex"));
        const QString error = AssembleProgramFolder(folder, QStringLiteral("code"), QStringLiteral("LangSE.ini"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The password comes from the configuration inside the folder, so the folder has to be
        // assembled before this line.
        Database db(folder + QStringLiteral("/Reagex.db"), Config::load(folder).databasePassword,
                    Database::Mode::Create);

        RecordSet missing = db.query(QStringLiteral(
            "SELECT count(*) FROM Chemical WHERE Formula <> '' AND (FormulaRTF IS NULL OR FormulaRTF = '')"));
        QCOMPARE(missing.field(0).toInt(), 0);
        // The opposite case is stricter: a row without a formula must hold NULL, and even an empty
        // string in FormulaRTF is counted here.
        RecordSet none = db.query(QStringLiteral(
            "SELECT count(*) FROM Chemical WHERE (Formula IS NULL OR Formula = '') AND FormulaRTF IS NOT NULL"));
        QCOMPARE(none.field(0).toInt(), 0);

        RecordSet all = db.query(QStringLiteral("SELECT Formula, FormulaRTF FROM Chemical WHERE Formula <> ''"));
        // Stays false when no row has this formula, so the check after the loop also fails on an
        // empty table, where the loop would compare nothing.
        bool sulphuric = false;
        for (; !all.eof(); all.moveNext()) {
            const Rtf::Runs runs = Rtf::read(all.field(1).toString());
            QCOMPARE(Rtf::plainText(runs), all.field(0).toString());
            if (all.field(0).toString() == QLatin1String("H2SO4"))
                sulphuric = markup(runs) == QLatin1String("H_{2}SO_{4}");
        }
        QVERIFY(sulphuric);
    }
};

QTEST_MAIN(FormulaMarkupTest)
#include "test_formulamarkup.moc"
