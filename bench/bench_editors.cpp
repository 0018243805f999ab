// Each record editor on a table of 10,000 rows, one material name in three
// with å, ä or ö: opening the window against its bare query and against
// the same opening with SQLite's own NOCASE and LIKE, its peak memory, and
// the save's write against a bare UPDATE of the same columns on the same
// connection. The whole Save press, which refills the list, is reported
// besides.

#include "support/BenchSupport.h"
#include "support/EditorDriver.h"
#include "support/RecordingPlatform.h"

#include "maintenance/frmUConcentration.h"
#include "maintenance/frmUMetal.h"
#include "maintenance/frmUMisc.h"
#include "maintenance/frmUPlast.h"
#include "maintenance/frmUTemperature.h"
#include "maintenance/frmUTight.h"
#include "platform/EditRecordset.h"
#include "state/Globals.h"

#include <QLineEdit>
#include <QListWidget>

#include <cstdio>
#include <functional>

namespace {

// Six record editors are measured one after another, each described by an entry of kEditors, in
// one process and on one global connection, gDB. Opening on empty tables is timed for each editor
// first, because the fill that follows cannot be taken back. The second set of engines is made
// only after the fill. Then each editor gets its openings, its peak memory, the two writes of one
// row and the whole Save press, in that order. The writes come last, so the openings of an editor
// read its rows as fill left them.
constexpr int kRows = 10000;
constexpr int kOpenRuns = 7;
constexpr int kSaveRuns = 60;
// Must lie within 1 to kRows, or the UPDATE finds no row. It serves twice: as an ID for the two
// writes, and less one as a list row for the Save press. In a list sorted by name that row is
// simply the 5000th entry, not the one with ID 5000.
constexpr int kRowId = 5000;

struct Editor {
    const char* name;
    const char* table;
    const char* query;      // the editor's query in Swedish
    const char* insert;     // one row, ?1 the ID, ?2 a word
    const char* textColumn; // written by the save with the other texts
    QStringList columns;    // as the save writes them
    // Gives a new window at each call, owned by the caller. Where a timed lambda drops the result,
    // the window is destroyed at once, so closing it is part of that time.
    std::function<std::unique_ptr<QDialog>()> make;
};

// The inserts put the ID into the texts, so no two rows of a table read the same: ID 7 gives 7% in
// Conc. The escape in the Temp insert takes exactly four hex digits, so the C behind it is a
// letter of the text.
const Editor kEditors[] = {
    {"frmUMisc",
     "Misc",
     "SELECT * from Misc Order by Name",
     "INSERT INTO Misc (ID, Name, Description, NameEN, DescriptionEN, Egen, Med) VALUES (?1, ?2 || ' ' || ?1, "
     "'Beskrivning', 'Material', 'Description', -1, -1)",
     "Name",
     {"Name", "Description"},
     [] { return std::make_unique<frmUMisc>(); }},
    {"frmUPlast",
     "Plast",
     "SELECT * from Plast Order by Name",
     "INSERT INTO Plast (ID, Name, Description, NameEN, DescriptionEN, Egen, Med) VALUES (?1, ?2 || ' ' || ?1, "
     "'Beskrivning', 'Plastic', 'Description', -1, -1)",
     "Name",
     {"Name", "Description"},
     [] { return std::make_unique<frmUPlast>(); }},
    {"frmUTight",
     "Tight",
     "SELECT ID, Name, Description, Egen, Med from Tight Order by Name",
     "INSERT INTO Tight (ID, Name, Description, NameEN, DescriptionEN, Egen, Med) VALUES (?1, ?2 || ' ' || ?1, "
     "'Beskrivning', 'Seal', 'Description', -1, -1)",
     "Name",
     {"Name", "Description"},
     [] { return std::make_unique<frmUTight>(); }},
    {"frmUMetal",
     "Metal",
     "SELECT ID, Name, Description, Egen, Med FROM Metal Order by Name",
     "INSERT INTO Metal (ID, Name, Description, NameEN, DescriptionEN, Egen, Med) VALUES (?1, ?2 || ' ' || ?1, "
     "'Beskrivning', 'Metal', 'Description', -1, -1)",
     "Name",
     {"Name", "Description"},
     [] { return std::make_unique<frmUMetal>(); }},
    {"frmUTemperature",
     "Temp",
     "SELECT * FROM Temp Order by ID",
     "INSERT INTO Temp (ID, Temp, Egen, Med) VALUES (?1, ?1 || '\u00BAC', -1, -1)",
     "Temp",
     {"Temp"},
     [] { return std::make_unique<frmUTemperature>(); }},
    {"frmUConcentration",
     "Conc",
     "SELECT * FROM Conc Order by ConcentrationSE",
     "INSERT INTO Conc (ID, ConcentrationSE, ConcentrationEN, ConcentrationDE, Egen, Med) VALUES (?1, ?1 || '%', ?1 || "
     "' %', ?1 || ' %', -1, -1)",
     "ConcentrationSE",
     {"ConcentrationSE", "ConcentrationEN", "ConcentrationDE"},
     [] { return std::make_unique<frmUConcentration>(); }},
};

void fill(const Editor& e)
{
    // One transaction for all rows; otherwise SQLite would commit each INSERT by itself.
    gDB->exec(QStringLiteral("BEGIN"));
    Statement st = gDB->prepare(QString::fromUtf8(e.insert));
    // The inserts of Temp and Conc use ?1 alone, and binding a second parameter there would be out
    // of range.
    const bool named = QByteArray(e.insert).contains("?2");
    for (int id = 1; id <= kRows; ++id) {
        // SQLite refuses to bind to a statement that has been stepped and not reset, so the reset
        // comes before the binds.
        st.reset();
        st.bind(1, id);
        if (named)
            st.bind(2, Bench::word(id));
        st.exec();
    }
    gDB->exec(QStringLiteral("COMMIT"));
}

// Reads every column of every row, as a bare loop would.
void bareQuery(const Editor& e)
{
    Statement st = gDB->prepare(QString::fromUtf8(e.query));
    // Counts the values that are not null. It can't fall below zero, so nothing is printed; the
    // test after the loop only makes use of the sum.
    qint64 sink = 0;
    while (st.step())
        for (int c = 0; c < st.columnCount(); ++c)
            sink += st.value(c).isNull() ? 0 : 1;
    if (sink < 0)
        std::puts("");
}

} // namespace

int main(int argc, char* argv[])
{
    const Bench::Session session(argc, argv);
    RecordingPlatform recorder;
    gUnderhall = true; // every row may be changed

    for (const Editor& e : kEditors)
        Bench::report(QString::fromLatin1(e.name) + QStringLiteral(": opening on an empty table"),
                      Bench::timeRuns(kOpenRuns, [&] { e.make(); }));
    for (const Editor& e : kEditors)
        fill(e);

    auto engines = Bench::enginesOwnCopy(session.folder());
    gUnderhall = true; // the globals were started again

    for (const Editor& e : kEditors) {
        const QString name = QString::fromLatin1(e.name);
        // One vector of times for each lambda, in the order of the list: bare query, opening,
        // opening with the engine's own comparisons.
        const auto times = Bench::timeInTurn(kOpenRuns,
                                             {
                                                 [&] { bareQuery(e); },
                                                 [&] { e.make(); },
                                                 [&] { Bench::withEngines(engines, [&] { e.make(); }); },
                                             });
        const std::vector<double>& query = times[0];
        const std::vector<double>& opening = times[1];
        Bench::report(name + QStringLiteral(": bare query"), query);
        Bench::report(name + QStringLiteral(": opening"), opening);
        Bench::report(name + QStringLiteral(": opening with SQLite's own NOCASE and LIKE"), times[2]);
        // The lambda returns the window instead of dropping it, so that it is still open when the
        // lambda ends.
        std::printf("%s: peak memory of the opening %.1f MB above the process before it\n", e.name,
                    Bench::peakGrowthMb([&] { return e.make(); }));

        // Alternating, so that both meet the same disk.
        int n = 0;
        // Table and column names can't be bound as parameters, so they are put into the text. One
        // text column is set here, while the save sets each of e.columns, three for
        // frmUConcentration.
        Statement bare = gDB->prepare(QStringLiteral("UPDATE %1 SET %2 = ?, Egen = -1, Med = -1 WHERE ID = ?")
                                          .arg(QLatin1String(e.table), QLatin1String(e.textColumn)));
        EditRecordset rs(*gDB, QString::fromUtf8(e.query));
        const auto saves = Bench::timeRounds(kSaveRuns, [&](const Bench::Lap& lap) {
            lap([&] {
                bare.reset();
                bare.bind(1, QStringLiteral("bare %1").arg(++n)).bind(2, kRowId);
                bare.exec();
            });
            lap([&] {
                // The fields are set on the row the recordset stands on, so the row is found
                // first, in each round again.
                rs.findId(kRowId);
                for (const QString& column : e.columns)
                    rs.setField(column, QStringLiteral("saved %1").arg(++n));
                rs.setField(QStringLiteral("Egen"), -1);
                rs.setField(QStringLiteral("Med"), -1);
                // The bare UPDATE has no explicit transaction and commits by itself, so each of
                // the two laps bears one commit.
                Transaction transaction(*gDB);
                rs.update();
                transaction.commit();
            });
        });
        const std::vector<double>& update = saves[0];
        const std::vector<double>& write = saves[1];
        Bench::report(name + QStringLiteral(": bare UPDATE"), update);
        Bench::report(name + QStringLiteral(": save's write"), write);

        // The Save button: write, then the list refilled from the table.
        std::unique_ptr<QDialog> window = e.make();
        EditorDriver d(window.get());
        const auto press = Bench::timeRuns(5, [&] {
            // Rows of the list count from 0. The row is chosen anew for each press, since the
            // press before has refilled the list.
            d.list()->setCurrentRow(kRowId - 1);
            d.press("cmdEdit");
            d.type(1, QStringLiteral("pressed %1").arg(++n));
            d.press("cmdUpdate");
        });
        Bench::report(name + QStringLiteral(": Save press with refill"), press);

        std::printf("%s: opening / the same with the engine's own %.2f\n", e.name, Bench::ratio(opening, times[2]));
        Bench::figure(name + QStringLiteral(" opening / bare query"), Bench::ratio(opening, query), 3);
        Bench::figure(name + QStringLiteral(" save's write / bare UPDATE"), Bench::ratio(write, update), 3);
        std::printf("\n");
        if (!recorder.boxes.isEmpty())
            std::printf("messages shown: %s\n", qPrintable(recorder.boxTexts().join(QLatin1String(" / "))));
    }
    // Closed while session still exists; the statements and the recordset on it were locals of the
    // loop and are gone.
    gDB.reset();
    engines.reset();
    return 0;
}
