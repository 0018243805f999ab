#include "ValueImport.h"

#include "data/RowIds.h"
#include "data/RowLookups.h"
#include "platform/AppError.h"
#include "platform/Codepage.h"
#include "platform/Database.h"
#include "platform/ErrorNumbers.h"
#include "platform/Platform.h"
#include "platform/TextTrim.h"
#include "state/Globals.h"
#include "texts/Messages.h"
#include "texts/Texter.h"

#include <QCoreApplication>
#include <QFile>

#include <limits>

namespace {

const QString kForm = QStringLiteral("frmUPD");
constexpr qint64 kProgressIntervalMs = 50;
constexpr int kValueLineFields = 30;

// An error of Importera itself, raised below a step: it must pass the
// steps' own error traps, so it is no AppError.
struct ImportStop {
    AppError error;
    QString source;
};

AppError subscriptOutOfRange()
{
    return AppError(ErrNo::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

// Errors raised by the program itself name the program as their source.
QString sourceOf(const AppError& error)
{
    if (dynamic_cast<const DbError*>(&error))
        return QStringLiteral("SQLCipher");
    return QCoreApplication::applicationName();
}

// Digits with an optional sign, blanks around them allowed.
bool isWholeNumber(QStringView s)
{
    s = TrimBlanks(s);
    if (!s.isEmpty() && (s[0] == QLatin1Char('+') || s[0] == QLatin1Char('-')))
        s = s.mid(1);
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

qint32 toId(QStringView s)
{
    bool ok = false;
    const qlonglong value = TrimBlanks(s).toLongLong(&ok);
    if (!ok || value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throw AppError(ErrNo::Overflow, QStringLiteral("Overflow"));
    return static_cast<qint32>(value);
}

QByteArray readValueFile(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        throw AppError(ErrNo::FileNotFound, QStringLiteral("File not found"));
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(ErrNo::PathFileAccess, QStringLiteral("Path/File access error"));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw AppError(ErrNo::DeviceIo, QStringLiteral("Device I/O error"));
    return bytes;
}

// The lines of the file: CR LF or a CR alone ends a line; a LF alone is
// part of the line.
class LineReader {
public:
    explicit LineReader(const QByteArray& bytes) : m_bytes(bytes) {}

    bool next(QByteArrayView& line)
    {
        const qsizetype size = m_bytes.size();
        if (m_pos >= size)
            return false;
        const char* data = m_bytes.constData();
        qsizetype end = m_pos;
        while (end < size && data[end] != '\r')
            ++end;
        line = QByteArrayView(data + m_pos, end - m_pos);
        m_pos = end + 1;
        if (m_pos < size && data[m_pos] == '\n')
            ++m_pos;
        return true;
    }

private:
    const QByteArray& m_bytes;
    qsizetype m_pos = 0;
};

struct GradeTable {
    QString procedure;
    QString findSql;
    QString insertSql;
    QString updateSql;

    GradeTable(const MaterialTables& group, const QString& procedureName) : procedure(procedureName)
    {
        const QString t = QLatin1String(group.valueTable);
        const QString c = QLatin1String(group.materialColumn);
        findSql =
            QStringLiteral("SELECT TheValue FROM %1 WHERE ConcID = ?1 AND TempID = ?2 AND ChemID = ?3 AND %2 = ?4")
                .arg(t, c);
        insertSql = QStringLiteral("INSERT INTO %1 (Egen, ConcID, %2, TempID, ChemID, TheValue) "
                                   "VALUES (0, ?1, ?4, ?2, ?3, ?5)")
                        .arg(t, c);
        updateSql = QStringLiteral("UPDATE %1 SET TheValue = ?5 WHERE ConcID = ?1 AND TempID = ?2 AND ChemID = ?3 "
                                   "AND %2 = ?4")
                        .arg(t, c);
    }
};

const GradeTable& gradeTable(int group)
{
    static const GradeTable tables[] = {
        {MaterialTablesOf(MaterialKind::Plast), QStringLiteral("SättPlastVärde")},
        {MaterialTablesOf(MaterialKind::Metal), QStringLiteral("SättMetallVärde")},
        {MaterialTablesOf(MaterialKind::Tight), QStringLiteral("SättTätningVärde")},
    };
    return tables[group];
}

} // namespace

// Prepared once per import and reused for every row.
struct ValueImport::Statements {
    Statement chemFind, chemInsert, chemUpdate;
    Statement concFind, concInsert, concUpdate;
    Statement tempFind, tempInsert, tempUpdate;
    Statement gradeFind[3], gradeInsert[3], gradeUpdate[3];

    static Statement& ready(Statement& slot, const QString& sql)
    {
        if (!slot.isValid())
            slot = SharedDb().prepare(sql);
        else
            slot.reset();
        return slot;
    }
};

ValueImport::ValueImport(Progress progress) : m_progress(std::move(progress)) {}

ValueImport::~ValueImport() = default;

int ValueImport::Importera()
{
    ChangeCount = 0;
    Stopped = false;
    StepFailed = false;
    StoredChanges = 0;
    // Nothing carries over from an earlier import: value lines before the
    // file's first chemical line have no chemical to be filed under.
    CurrentChemID = 0;
    CurrentConcID = -1;
    m_chemicalSaved = false;
    m_progressTimer.invalidate();
    m_progressPending = false;
    m_statements = std::make_unique<Statements>();
    try {
        const QByteArray bytes = readValueFile(ProgramPath(QStringLiteral("Upd.skv")));
        LineReader reader(bytes);
        QByteArrayView line;
        if (!reader.next(line))
            throw AppError(ErrNo::InputPastEnd, QStringLiteral("Input past end of file"));

        int linesInBatch = 0;
        while (reader.next(line)) {
            if (line.isEmpty())
                continue;
            QStringList fields = Cp1252::decode(line).split(QLatin1Char(';'));
            const bool chemicalLine = isWholeNumber(fields[0]);
            if (chemicalLine && linesInBatch >= kLinesPerTransaction) {
                commitBatch();
                linesInBatch = 0;
            }
            beginBatch();
            ++linesInBatch;
            if (chemicalLine) {
                CurrentChemID = toId(fields[0]);
                if (fields.size() < 3)
                    throw subscriptOutOfRange();
                showProgress(fields[2]);
                m_chemicalSaved = SattKemikalie(fields);
                CurrentConcID = -1;
            } else if (m_chemicalSaved) {
                while (fields.size() < kValueLineFields)
                    fields.append(QString());
                SattVarden(fields);
            }
        }
        commitBatch();
        flushProgress();
        m_statements.reset();
        return ChangeCount;
    } catch (const ImportStop& stop) {
        return stopImport(stop.error, stop.source);
    } catch (const AppError& e) {
        return stopImport(e, sourceOf(e));
    }
}

int ValueImport::stopImport(const AppError& error, const QString& source)
{
    Stopped = true;
    try {
        commitBatch();
    } catch (const AppError&) {
        // The error that stopped the import is the one to report.
        try {
            if (SharedDb().inTransaction())
                SharedDb().exec(QStringLiteral("ROLLBACK"));
        } catch (const AppError&) {
        }
    }
    m_statements.reset();
    flushProgress();
    platform().beep();
    platform().messageBox(QString::number(error.number()) + QStringLiteral("\r\n") + error.description()
                              + QStringLiteral("\r\n") + source,
                          Msg::Critical, gTitel);
    return 0;
}

void ValueImport::beginBatch()
{
    // A transaction that someone else opened is left to them.
    if (m_inBatch || SharedDb().inTransaction())
        return;
    SharedDb().exec(QStringLiteral("BEGIN"));
    m_inBatch = true;
}

void ValueImport::commitBatch()
{
    if (!m_inBatch)
        return;
    m_inBatch = false;
    // Some failures make the engine roll back the whole batch on its own:
    // what it counted is not stored, and its chemical may be gone with it.
    if (!SharedDb().inTransaction()) {
        ChangeCount = StoredChanges;
        m_chemicalSaved = false;
        return;
    }
    SharedDb().exec(QStringLiteral("COMMIT"));
    StoredChanges = ChangeCount;
}

void ValueImport::stepError(const AppError& error, const QString& procedure)
{
    StepFailed = true;
    // What was saved before the message stays saved, whatever the user does next.
    try {
        commitBatch();
    } catch (const AppError& e) {
        throw ImportStop{e, sourceOf(e)};
    }
    // The message belongs to the chemical read last, whose name may still wait for its repaint.
    flushProgress();
    FormError(error, procedure, kForm);
}

void ValueImport::showProgress(const QString& name)
{
    m_progressName = name;
    m_progressPending = true;
    if (!m_progressTimer.isValid() || m_progressTimer.elapsed() >= kProgressIntervalMs)
        flushProgress();
}

void ValueImport::flushProgress()
{
    if (!m_progressPending)
        return;
    m_progressPending = false;
    m_progressTimer.start();
    if (m_progress)
        m_progress(TextTillAndra(QStringLiteral("R0034")) + QStringLiteral(": ") + m_progressName);
}

bool ValueImport::SattKemikalie(const QStringList& fields)
{
    try {
        if (fields.size() < 11)
            throw subscriptOutOfRange();
        Statements& s = *m_statements;
        Statement& find = Statements::ready(s.chemFind, QStringLiteral("SELECT ID FROM Chemical WHERE ID = ?"));
        find.bind(1, CurrentChemID);
        const bool exists = find.step();
        find.reset();

        Statement* write;
        if (exists) {
            write = &Statements::ready(
                s.chemUpdate,
                QStringLiteral("UPDATE Chemical SET Formula = ?1, NameSE = ?2, NameEN = ?3, NameGE = ?4, NoteSE = ?5, "
                               "NoteEN = ?6, NoteGE = ?7, NickNameSE = ?8, NickNameEN = ?9, NickNameGE = ?10 "
                               "WHERE ID = ?11"));
        } else {
            write = &Statements::ready(
                s.chemInsert,
                QStringLiteral("INSERT INTO Chemical (ID, Egen, Med, Formula, NameSE, NameEN, NameGE, NoteSE, "
                               "NoteEN, NoteGE, NickNameSE, NickNameEN, NickNameGE) "
                               "VALUES (?11, 0, -1, ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"));
        }
        for (int i = 1; i <= 10; ++i)
            write->bind(i, fields[i]);
        write->bind(11, CurrentChemID);
        write->exec();
        if (!exists) {
            // The file's ID is the maker's: no row added later gets it.
            ClaimRowId(SharedDb(), QStringLiteral("Chemical"), CurrentChemID);
            ++ChangeCount;
        }
        return true;
    } catch (const AppError& e) {
        stepError(e, QStringLiteral("SättKemikalie"));
        return false;
    }
}

void ValueImport::SattVarden(const QStringList& fields)
{
    try {
        if (!fields[2].isEmpty())
            CurrentConcID = GetKonc(fields);
        // 0: the concentration could not be found or added; its lines have
        // nothing to be filed under.
        if (CurrentConcID == 0)
            return;
        const qint32 tempId = GetTemp(fields);
        if (tempId == 0)
            return;

        struct Cell {
            Group group;
            qint32 materialId;
        };
        static constexpr Cell cells[16] = {
            {Group::Plast, 1}, {Group::Plast, 6}, {Group::Plast, 4}, {Group::Plast, 2},
            {Group::Plast, 3}, {Group::Plast, 5}, {Group::Metal, 8}, {Group::Metal, 1},
            {Group::Metal, 5}, {Group::Metal, 7}, {Group::Tight, 4}, {Group::Tight, 2},
            {Group::Tight, 3}, {Group::Tight, 7}, {Group::Tight, 8}, {Group::Tight, 5},
        };
        for (int i = 0; i < 16; ++i) {
            const QString& cell = fields[14 + i];
            switch (cells[i].group) {
            case Group::Plast:
                SattPlastVarde(cell, cells[i].materialId, CurrentConcID, tempId);
                break;
            case Group::Metal:
                SattMetallVarde(cell, cells[i].materialId, CurrentConcID, tempId);
                break;
            case Group::Tight:
                SattTatningVarde(cell, cells[i].materialId, CurrentConcID, tempId);
                break;
            }
        }
    } catch (const AppError& e) {
        stepError(e, QStringLiteral("SättVärden"));
    }
}

qint32 ValueImport::GetKonc(const QStringList& fields)
{
    qint32 id = 0;
    try {
        Statements& s = *m_statements;
        const QString& se = fields[2];
        const QString& en = fields[3];
        const QString& de = fields[4];
        Statement& find =
            Statements::ready(s.concFind,
                              QStringLiteral("SELECT ID, ConcentrationSE, ConcentrationEN, ConcentrationDE FROM Conc "
                                             "WHERE ConcentrationSE = ? LIMIT 1"));
        find.bind(1, se);
        if (find.step()) {
            id = static_cast<qint32>(find.int64(0));
            // An unchanged row is not written again; what is stored is the same.
            const bool same = find.text(1) == se && (en.isEmpty() || (!find.isNull(2) && find.text(2) == en))
                && (de.isEmpty() || (!find.isNull(3) && find.text(3) == de));
            find.reset();
            if (!same) {
                Statement& update = Statements::ready(
                    s.concUpdate,
                    QStringLiteral("UPDATE Conc SET ConcentrationSE = ?1, "
                                   "ConcentrationEN = COALESCE(NULLIF(?2, ''), ConcentrationEN), "
                                   "ConcentrationDE = COALESCE(NULLIF(?3, ''), ConcentrationDE) WHERE ID = ?4"));
                update.bind(1, se).bind(2, en).bind(3, de).bind(4, id);
                update.exec();
            }
        } else {
            find.reset();
            Statement& insert = Statements::ready(
                s.concInsert,
                QStringLiteral("INSERT INTO Conc (ID, Egen, Med, ConcentrationSE, ConcentrationEN, ConcentrationDE) "
                               "VALUES (?4, 0, -1, ?1, NULLIF(?2, ''), NULLIF(?3, ''))"));
            // A delivered row: its ID comes from the maker's range.
            const qint64 newId = NextRowId(SharedDb(), QStringLiteral("Conc"), IdRange::Maker);
            insert.bind(1, se).bind(2, en).bind(3, de).bind(4, newId);
            insert.exec();
            id = static_cast<qint32>(newId);
        }
        return id;
    } catch (const AppError& e) {
        stepError(e, QStringLiteral("GetKonc"));
        return id;
    }
}

qint32 ValueImport::GetTemp(const QStringList& fields)
{
    qint32 id = 0;
    try {
        Statements& s = *m_statements;
        const QString& temp = fields[13];
        Statement& find =
            Statements::ready(s.tempFind, QStringLiteral("SELECT ID, Temp FROM Temp WHERE Temp = ? LIMIT 1"));
        find.bind(1, temp);
        if (find.step()) {
            id = static_cast<qint32>(find.int64(0));
            const bool same = find.text(1) == temp;
            find.reset();
            if (!same) {
                Statement& update =
                    Statements::ready(s.tempUpdate, QStringLiteral("UPDATE Temp SET Temp = ?1 WHERE ID = ?2"));
                update.bind(1, temp).bind(2, id);
                update.exec();
            }
        } else {
            find.reset();
            Statement& insert = Statements::ready(
                s.tempInsert, QStringLiteral("INSERT INTO Temp (ID, Egen, Med, Temp) VALUES (?, 0, -1, ?)"));
            const qint64 newId = NextRowId(SharedDb(), QStringLiteral("Temp"), IdRange::Maker);
            insert.bind(1, newId).bind(2, temp);
            insert.exec();
            id = static_cast<qint32>(newId);
        }
        return id;
    } catch (const AppError& e) {
        stepError(e, QStringLiteral("GetTemp"));
        return id;
    }
}

void ValueImport::SattPlastVarde(const QString& cell, qint32 materialId, qint32 concId, qint32 tempId)
{
    SattVarde(Group::Plast, cell, materialId, concId, tempId);
}

void ValueImport::SattMetallVarde(const QString& cell, qint32 materialId, qint32 concId, qint32 tempId)
{
    SattVarde(Group::Metal, cell, materialId, concId, tempId);
}

void ValueImport::SattTatningVarde(const QString& cell, qint32 materialId, qint32 concId, qint32 tempId)
{
    SattVarde(Group::Tight, cell, materialId, concId, tempId);
}

void ValueImport::SattVarde(Group group, const QString& cell, qint32 materialId, qint32 concId, qint32 tempId)
{
    const int g = static_cast<int>(group);
    const GradeTable& t = gradeTable(g);
    try {
        Statements& s = *m_statements;
        const QString value = cell.isEmpty() ? QStringLiteral(" ") : cell;
        Statement& find = Statements::ready(s.gradeFind[g], t.findSql);
        find.bind(1, concId).bind(2, tempId).bind(3, CurrentChemID).bind(4, materialId);
        if (find.step()) {
            const QString stored = find.text(0);
            find.reset();
            if (stored != value) {
                Statement& update = Statements::ready(s.gradeUpdate[g], t.updateSql);
                update.bind(1, concId).bind(2, tempId).bind(3, CurrentChemID).bind(4, materialId).bind(5, value);
                update.exec();
            }
            if (TrimBlanks(QStringView(stored)) != TrimBlanks(QStringView(cell)))
                ++ChangeCount;
        } else {
            find.reset();
            Statement& insert = Statements::ready(s.gradeInsert[g], t.insertSql);
            insert.bind(1, concId).bind(2, tempId).bind(3, CurrentChemID).bind(4, materialId).bind(5, value);
            insert.exec();
            // A new row held no grade before: any grade in the cell is a change.
            if (!TrimBlanks(QStringView(cell)).isEmpty())
                ++ChangeCount;
        }
    } catch (const AppError& e) {
        stepError(e, t.procedure);
    }
}
