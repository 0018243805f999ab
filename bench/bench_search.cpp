// The search window on 100,000 chemical entries, one Swedish name in three
// with å, ä or ö: a search matching about 1% of the rows and one matching
// every row, from the button press to the filled list, against the same
// search with SQLite's own NOCASE and LIKE, and the query alone against
// the same query with SQLite's own.

#include "support/BenchSupport.h"
#include "support/TestFolder.h"

#include "lookup/frmMain.h"
#include "state/Globals.h"
#include "ui_frmMain.h"

#include <QRandomGenerator>
#include <cstdio>

#include <sqlite3.h>

namespace {

// Generated names; every hundredth row carries "Zinkklorid" in one of its
// columns, spread over the name, trade-name and note columns.
void generate(int count)
{
    gDB->exec(QStringLiteral("BEGIN"));
    Statement insert = gDB->prepare(
        QStringLiteral("INSERT INTO Chemical (ID, NameSE, NameEN, NameGE, NickNameSE, NoteEN, Formula, Egen, Med)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, -1)"));
    QRandomGenerator rng(42);
    for (int id = 1; id <= count; ++id) {
        const QString stem = Bench::word(id);
        const QString tail = Bench::salt(static_cast<int>(rng.bounded(6)));
        QString se = stem + tail + QStringLiteral(" %1").arg(id);
        QString en = stem + QStringLiteral(" ") + tail + QStringLiteral(" %1").arg(id);
        QString nick;
        QString note;
        if (id % 100 == 0) {
            switch ((id / 100) % 3) {
            case 0:
                se = QStringLiteral("Zinkklorid %1").arg(id);
                break;
            case 1:
                nick = QStringLiteral("Zinkklorid-lösning");
                break;
            default:
                note = QStringLiteral("Contains zinkklorid");
                break;
            }
        }
        insert.bind(1, id).bind(2, se).bind(3, en).bind(4, en).bind(5, nick).bind(6, note);
        insert.bind(7,
                    QStringLiteral("C%1H%2O%3").arg(rng.bounded(1, 20)).arg(rng.bounded(1, 40)).arg(rng.bounded(1, 8)));
        insert.bind(8, id % 50 == 0 ? -1 : 0);
        insert.exec();
        insert.reset();
    }
    gDB->exec(QStringLiteral("COMMIT"));
}

// The search's query on a connection, reading what the list reads, so that
// every side fetches the same values.
int query(sqlite3* db, const QString& text)
{
    static const char* const columns[] = {"Formula",    "NameSE",     "NameEN", "NameGE", "NickNameSE",
                                          "NickNameEN", "NickNameGE", "NoteSE", "NoteEN", "NoteGE"};
    QStringList conditions;
    for (const char* c : columns)
        conditions << QLatin1String(c) + QStringLiteral(" LIKE ?1");
    const QByteArray sql = (QStringLiteral("SELECT * FROM Chemical WHERE ") + conditions.join(QStringLiteral(" OR "))
                            + QStringLiteral(" ORDER BY NameSE"))
                               .toUtf8();
    const QByteArray pattern = (QStringLiteral("%") + text + QStringLiteral("%")).toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(db));
    sqlite3_bind_text(st, 1, pattern.constData(), static_cast<int>(pattern.size()), SQLITE_TRANSIENT);
    int rows = 0;
    auto read = [st](int column) {
        const auto* s = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
        return s ? QString::fromUtf8(s, sqlite3_column_bytes(st, column)) : QString();
    };
    while (sqlite3_step(st) == SQLITE_ROW) {
        read(0);
        read(1);
        read(10);
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}

} // namespace

int main(int argc, char* argv[])
{
    const Bench::Session session(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 21;
    generate(100000);

    // The same rows with SQLite's own NOCASE and LIKE, once on a connection
    // of the program, for the window, and once on a bare connection of a
    // further copy, for the query.
    const TestFolder& folder = session.folder();
    const QString enginesCopy = QStringLiteral("Plain.db");
    auto engines = Bench::enginesOwnCopy(folder, enginesCopy);
    const QString bareCopy = folder.file(QStringLiteral("Bare.db"));
    Bench::copyFile(folder.file(enginesCopy), bareCopy);
    sqlite3* plain = nullptr;
    if (sqlite3_open_v2(bareCopy.toUtf8().constData(), &plain, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
        || sqlite3_key(plain, TestFolder::password().constData(), static_cast<int>(TestFolder::password().size()))
            != SQLITE_OK)
        qFatal("cannot open the copy");

    frmMain window;
    window.show();
    auto* ui = window.form();
    for (const QString& text : {QStringLiteral("zinkklorid"), QStringLiteral("a")}) {
        int listed = 0;
        int enginesListed = 0;
        int rows = 0;
        int enginesRows = 0;
        int bareRows = 0;
        auto search = [&] {
            ui->txtChem->setText(text);
            ui->cmdSok->click();
            return ui->lvwResultat->itemCount();
        };
        const auto times =
            Bench::timeInTurn(runs,
                              {
                                  [&] { listed = search(); },
                                  [&] { Bench::withEngines(engines, [&] { enginesListed = search(); }); },
                                  [&] { rows = query(gDB->handle(), text); },
                                  [&] { enginesRows = query(engines->handle(), text); },
                                  [&] { bareRows = query(plain, text); },
                              });
        const bool every = text == QLatin1String("a");
        std::printf("search \"%s\": %d items listed (%d with the engine's own), %d rows from the query (%d with the "
                    "engine's own, %d on a bare connection)\n",
                    qPrintable(text), listed, enginesListed, rows, enginesRows, bareRows);
        Bench::report(QStringLiteral("  search, button to filled list"), times[0]);
        Bench::report(QStringLiteral("  the same with SQLite's own NOCASE and LIKE"), times[1]);
        Bench::report(QStringLiteral("  the query alone"), times[2]);
        Bench::report(QStringLiteral("  the query with SQLite's own NOCASE and LIKE"), times[3]);
        Bench::report(QStringLiteral("  the query on a bare connection"), times[4]);
        if (every) {
            Bench::figure(QStringLiteral("search every row / engine's own"), Bench::ratio(times[0], times[1]), 1.25);
            Bench::figure(QStringLiteral("query every row / engine's own"), Bench::ratio(times[2], times[3]), 1.1);
        } else {
            std::printf("  search / engine's own %.2f, query / engine's own %.2f\n", Bench::ratio(times[0], times[1]),
                        Bench::ratio(times[2], times[3]));
        }
    }
    sqlite3_close(plain);
    return 0;
}
