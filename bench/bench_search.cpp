// The search window on 100,000 chemical entries: a search matching about
// 1% of the rows and one matching every row, from the button press to the
// filled list, against the same query alone on the same connection.

#include "support/BenchSupport.h"
#include "support/TestFolder.h"

#include "lookup/frmMain.h"
#include "state/Globals.h"
#include "ui_frmMain.h"

#include <QApplication>
#include <QRandomGenerator>
#include <cstdio>

namespace {

// Generated names; every hundredth row carries "Zinkklorid" in one of its
// columns, spread over the name, trade-name and note columns.
void generate(int count)
{
    gDB->exec(QStringLiteral("BEGIN"));
    Statement insert = gDB->prepare(QStringLiteral(
        "INSERT INTO Chemical (ID, NameSE, NameEN, NameGE, NickNameSE, NoteEN, Formula, Egen, Med)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, -1)"));
    QRandomGenerator rng(42);
    static const char* const stems[] = {"Metyl", "Etyl", "Propyl", "Butyl", "Natrium", "Kalium", "Kalcium", "Amonium"};
    static const char* const tails[] = {"acetat", "sulfat", "nitrat", "fosfat", "karbonat", "oxalat"};
    for (int id = 1; id <= count; ++id) {
        const QString stem = QLatin1String(stems[rng.bounded(8)]);
        const QString tail = QLatin1String(tails[rng.bounded(6)]);
        QString se = stem + tail + QStringLiteral(" %1").arg(id);
        QString en = stem + QStringLiteral(" ") + tail + QStringLiteral(" %1").arg(id);
        QString nick;
        QString note;
        if (id % 100 == 0) {
            switch ((id / 100) % 3) {
            case 0: se = QStringLiteral("Zinkklorid %1").arg(id); break;
            case 1: nick = QStringLiteral("Zinkklorid-lösning"); break;
            default: note = QStringLiteral("Contains zinkklorid"); break;
            }
        }
        insert.bind(1, id).bind(2, se).bind(3, en).bind(4, en).bind(5, nick).bind(6, note);
        insert.bind(7, QStringLiteral("C%1H%2O%3").arg(rng.bounded(1, 20)).arg(rng.bounded(1, 40)).arg(rng.bounded(1, 8)));
        insert.bind(8, id % 50 == 0 ? -1 : 0);
        insert.exec();
        insert.reset();
    }
    gDB->exec(QStringLiteral("COMMIT"));
}

int bareQuery(const QString& text)
{
    static const char* const columns[] = {"Formula", "NameSE", "NameEN", "NameGE", "NickNameSE",
                                          "NickNameEN", "NickNameGE", "NoteSE", "NoteEN", "NoteGE"};
    QStringList conditions;
    for (const char* c : columns)
        conditions << QLatin1String(c) + QStringLiteral(" LIKE ?1");
    Statement st = gDB->prepare(QStringLiteral("SELECT * FROM Chemical WHERE ") + conditions.join(QStringLiteral(" OR "))
                                + QStringLiteral(" ORDER BY NameSE"));
    st.bind(1, QStringLiteral("%") + text + QStringLiteral("%"));
    int rows = 0;
    while (st.step()) {
        // Read what the list reads, so both sides fetch the same values.
        st.text(0);
        st.text(1);
        st.text(10);
        ++rows;
    }
    return rows;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 11;
    TestFolder folder(TestFolder::Data::Empty);
    folder.startGlobals();
    generate(100000);

    frmMain window;
    window.show();
    auto* ui = window.form();
    for (const QString& text : {QStringLiteral("zinkklorid"), QStringLiteral("a")}) {
        int listed = 0;
        const auto search = Bench::timeRuns(runs, [&] {
            ui->txtChem->setText(text);
            ui->cmdSok->click();
            listed = ui->lvwResultat->itemCount();
        });
        int rows = 0;
        const auto bare = Bench::timeRuns(runs, [&] { rows = bareQuery(text); });
        std::printf("search \"%s\": %d items listed, %d rows from the query\n", qPrintable(text), listed, rows);
        Bench::report(QStringLiteral("  search, button to filled list"), search);
        Bench::report(QStringLiteral("  the query alone"), bare);
        std::printf("  ratio %.2f\n", Bench::median(search) / Bench::median(bare));
    }
    return 0;
}
