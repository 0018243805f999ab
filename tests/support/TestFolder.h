#pragma once

#include "platform/Database.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

// A program folder of its own for one test: configuration, installed
// language files, optionally the active language file and a database.
class TestFolder {
public:
    enum class Data {
        None,      // no database file
        Empty,     // the tables, no rows
        Delivered, // the delivered demonstration data
    };

    explicit TestFolder(Data data = Data::Empty, const QString& activeLanguage = QStringLiteral("LangSE.ini"));
    // Run by every new folder: the window tests' support makes the windows
    // a test opens measure their texts as the program does.
    static inline void (*prepareWindows)() = nullptr;
    ~TestFolder();

    QString path() const { return m_dir.path(); }
    QString file(const QString& relative) const { return m_dir.path() + QLatin1Char('/') + relative; }
    static QByteArray password() { return QByteArrayLiteral("Pw4test"); }

    // A second, ordinary connection (only while the program does not hold the file).
    std::unique_ptr<Database> open() const;

    // What start-up does short of the main window: folder, configuration,
    // exclusive connection in gDB, the global texts.
    void startGlobals() const;

    // Writes a file with the given bytes.
    void write(const QString& relative, const QByteArray& bytes) const;

private:
    QTemporaryDir m_dir;
};

// Runs a statement on gDB.
void Sql(const QString& sql);
// The first column of the first row of a query on gDB, as text ("" if none).
QString SqlValue(const QString& sql);
// Every row of every table on gDB, one line per row with its values quoted,
// for telling whether anything at all was written. The row of `table` with
// the ID `id` is left out when given, with the table's counter of new IDs.
QString DatabaseDump(const QString& table = {}, qint64 id = 0);
