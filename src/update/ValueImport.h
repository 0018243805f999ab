#pragma once

#include "data/MaterialGroups.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class AppError;

// The merge of the maker's value file Upd.skv into the database, owned by
// frmUPD. It holds no widget, so it runs (and is tested) without the window.
class ValueImport {
public:
    // Receives the progress line "R0034: name"; called at most every 50 ms,
    // and once more at the end for the last chemical read.
    using Progress = std::function<void(const QString& line)>;

    explicit ValueImport(Progress progress = {});
    ~ValueImport();
    ValueImport(const ValueImport&) = delete;
    ValueImport& operator=(const ValueImport&) = delete;

    // Reads Upd.skv of the program's folder and merges it into gDB. Returns
    // the count of changes, or 0 when it stopped on an error of its own.
    int Importera();

    // Import state of the file being read.
    qint32 CurrentChemID = 0;
    qint32 CurrentConcID = -1;
    qint32 ChangeCount = 0;
    // After Importera: did it stop on an error of its own, did any step
    // fail, and how many of the counted changes are stored (all of them
    // unless it stopped).
    bool Stopped = false;
    bool StepFailed = false;
    qint32 StoredChanges = 0;

    // Lines per transaction: enough that the engine does not sync per row,
    // few enough that the journal stays small. A transaction ends only
    // before a chemical line, so a chemical and its grades are stored
    // together; every message and every stop commits first, so nothing
    // saved before it is lost.
    static constexpr int kLinesPerTransaction = 400;

private:
    struct Statements;

    bool SattKemikalie(const QStringList& fields);
    void SattVarden(const QStringList& fields);
    qint32 GetKonc(const QStringList& fields);
    qint32 GetTemp(const QStringList& fields);
    void SattPlastVarde(const QString& cell, qint32 materialId, qint32 concId, qint32 tempId);
    void SattMetallVarde(const QString& cell, qint32 materialId, qint32 concId, qint32 tempId);
    void SattTatningVarde(const QString& cell, qint32 materialId, qint32 concId, qint32 tempId);
    void SattVarde(MaterialGroup group, const QString& cell, qint32 materialId, qint32 concId, qint32 tempId);

    void beginBatch();
    void commitBatch();
    void stepError(const AppError& error, const QString& procedure);
    int stopImport(const AppError& error, const QString& source);
    void showProgress(const QString& name);
    void flushProgress();

    Progress m_progress;
    std::unique_ptr<Statements> m_statements;
    bool m_inBatch = false;
    // False until a chemical line of this file has been saved; value lines
    // are filed only under a saved chemical.
    bool m_chemicalSaved = false;
    QElapsedTimer m_progressTimer;
    QString m_progressName;
    bool m_progressPending = false;
};
