/*
 * Runs the assembling tool as a child process and then completes its result with the executable
 * and the active language. The tool must come first, because the language file is copied from the
 * bin folder within the assembled one. The first step that fails returns its message and leaves
 * the folder as it is by then.
 */
#include "ProgramFolder.h"

#include <QFile>
#include <QProcess>

QString AssembleProgramFolder(const QString& folder, const QString& accessCode, const QString& activeLanguage)
{
    QProcess assemble;
    // The code reaches the tool as the build passes it: in the environment.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Null and empty differ here: an empty code is still passed on. Removing the variable also
    // keeps out a value inherited from the environment of the test run.
    if (accessCode.isNull())
        environment.remove(QStringLiteral("REAGEX_ACCESS_CODE"));
    else
        environment.insert(QStringLiteral("REAGEX_ACCESS_CODE"), accessCode);
    assemble.setProcessEnvironment(environment);
    assemble.start(QStringLiteral(REAGEX_ASSEMBLE),
                   {QStringLiteral("--folder"), folder, QStringLiteral("--seed"),
                    QStringLiteral(REAGEX_SOURCE_DIR "/src/data/seed"), QStringLiteral("--languages"),
                    QStringLiteral(REAGEX_SOURCE_DIR "/src/texts/lang")});
    // The wait also fails when the tool cannot start or needs more than 60 seconds; the exit code
    // is read only after a finished run.
    if (!assemble.waitForFinished(60000) || assemble.exitCode() != 0)
        return QStringLiteral("assembly failed: ") + QString::fromLocal8Bit(assemble.readAllStandardError());
    const QString executable = folder + QStringLiteral("/reagex");
    // QFile::copy() does not overwrite, so a file already there counts as a failure, here and for
    // lang.ini below.
    if (!QFile::copy(QStringLiteral(REAGEX_EXECUTABLE), executable))
        return QStringLiteral("cannot copy the executable");
    QFile::setPermissions(executable, QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    if (!QFile::copy(folder + QStringLiteral("/bin/") + activeLanguage, folder + QStringLiteral("/bin/lang.ini")))
        return QStringLiteral("cannot activate ") + activeLanguage;
    return {};
}
