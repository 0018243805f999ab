#include "ValueImport.h"

#include "data/Chemicals.h"
#include "data/Grades.h"
#include "data/Steps.h"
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

#include <algorithm>
#include <limits>
#include <vector>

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

// A value line's grade cell: its field, group and material.
struct Cell {
    int field;
    MaterialGroup group;
    qint32 materialId;
};

// In the file's order, which is the order they are stored in.
const std::vector<Cell>& valueCells()
{
    static const std::vector<Cell> cells = [] {
        std::vector<Cell> out;
        for (const MaterialGroupInfo& g : kMaterialGroups)
            for (int i = 0; i < g.valueFile.count; ++i)
                out.push_back({g.valueFile.firstField + i, g.group, g.valueFile.materialIds[i]});
        std::sort(out.begin(), out.end(), [](const Cell& a, const Cell& b) { return a.field < b.field; });
        return out;
    }();
    return cells;
}

} // namespace

// Prepared once per import and reused for every row.
struct ValueImport::Statements {
    ImportedChemicals chemicals;
    ImportedConcentrations concentrations;
    ImportedTemperatures temperatures;
    ImportedGrades grades;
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
        ImportedChemicals& chemicals = m_statements->chemicals;
        if (chemicals.exists(CurrentChemID)) {
            chemicals.update(CurrentChemID, fields);
        } else {
            chemicals.insert(CurrentChemID, fields);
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

        for (const Cell& c : valueCells()) {
            const QString& cell = fields[c.field];
            switch (c.group) {
            case MaterialGroup::Plast:
                SattPlastVarde(cell, c.materialId, CurrentConcID, tempId);
                break;
            case MaterialGroup::Metal:
                SattMetallVarde(cell, c.materialId, CurrentConcID, tempId);
                break;
            case MaterialGroup::Tight:
                SattTatningVarde(cell, c.materialId, CurrentConcID, tempId);
                break;
            case MaterialGroup::Misc: // the file has none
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
        ImportedConcentrations& concentrations = m_statements->concentrations;
        const QString& se = fields[2];
        const QString& en = fields[3];
        const QString& de = fields[4];
        if (const auto stored = concentrations.find(se)) {
            id = static_cast<qint32>(stored->id);
            // An unchanged row is not written again; what is stored is the same.
            const bool same = stored->textSE == se && (en.isEmpty() || stored->textEN == en)
                && (de.isEmpty() || stored->textDE == de);
            if (!same)
                concentrations.update(id, se, en, de);
        } else {
            id = static_cast<qint32>(concentrations.insert(se, en, de));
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
        ImportedTemperatures& temperatures = m_statements->temperatures;
        const QString& temp = fields[13];
        if (const auto stored = temperatures.find(temp)) {
            id = static_cast<qint32>(stored->id);
            if (stored->text != temp)
                temperatures.update(id, temp);
        } else {
            id = static_cast<qint32>(temperatures.insert(temp));
        }
        return id;
    } catch (const AppError& e) {
        stepError(e, QStringLiteral("GetTemp"));
        return id;
    }
}

void ValueImport::SattPlastVarde(const QString& cell, qint32 materialId, qint32 concId, qint32 tempId)
{
    SattVarde(MaterialGroup::Plast, cell, materialId, concId, tempId);
}

void ValueImport::SattMetallVarde(const QString& cell, qint32 materialId, qint32 concId, qint32 tempId)
{
    SattVarde(MaterialGroup::Metal, cell, materialId, concId, tempId);
}

void ValueImport::SattTatningVarde(const QString& cell, qint32 materialId, qint32 concId, qint32 tempId)
{
    SattVarde(MaterialGroup::Tight, cell, materialId, concId, tempId);
}

void ValueImport::SattVarde(MaterialGroup group, const QString& cell, qint32 materialId, qint32 concId, qint32 tempId)
{
    try {
        ImportedGrades& grades = m_statements->grades;
        const QString value = cell.isEmpty() ? QStringLiteral(" ") : cell;
        const GradeKey key{CurrentChemID, concId, tempId, materialId};
        if (const auto stored = grades.find(group, key)) {
            if (*stored != value)
                grades.update(group, key, value);
            if (TrimBlanks(QStringView(*stored)) != TrimBlanks(QStringView(cell)))
                ++ChangeCount;
        } else {
            grades.insert(group, key, value);
            // A new row held no grade before: any grade in the cell is a change.
            if (!TrimBlanks(QStringView(cell)).isEmpty())
                ++ChangeCount;
        }
    } catch (const AppError& e) {
        stepError(e, QString::fromUtf8(GroupInfo(group).importProcedure));
    }
}
