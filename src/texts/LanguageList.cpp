/*
 * Makes an installed language file the active one by copying its bytes over lang.ini in the bin
 * folder, then sets the standard buttons to match. The order matters: the buttons' language is
 * read from lang.ini, so it is known only once the copy is committed. A failed step returns its
 * error before the buttons are touched.
 */
#include "LanguageList.h"

#include "platform/ErrorNumbers.h"
#include "platform/StandardButtons.h"
#include "state/Globals.h"
#include "texts/Texter.h"

#include <QFile>
#include <QSaveFile>

namespace {

QString binFolder()
{
    return ProgramPath(QStringLiteral("bin"));
}

} // namespace

bool IsActiveLanguageFileName(const QString& fileName)
{
    return fileName.compare(QLatin1String("lang.ini"), Qt::CaseInsensitive) == 0;
}

QString LanguageEntryFileName(const QString& entryText)
{
    // Without a blank lastIndexOf gives -1, so mid starts at 0 and the whole text is the file
    // name.
    return entryText.mid(entryText.lastIndexOf(QLatin1Char(' ')) + 1);
}

std::optional<AppError> ActivateLanguageFile(const QString& fileName)
{
    QFile source(binFolder() + QLatin1Char('/') + fileName);
    if (!source.open(QIODevice::ReadOnly))
        return AppError(source.exists() ? ErrNo::PathFileAccess : ErrNo::FileNotFound, source.errorString());
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return AppError(ErrNo::DeviceIo, source.errorString());
    // Replaced in one step: a failed copy leaves the previous file in place.
    QSaveFile target(binFolder() + QStringLiteral("/lang.ini"));
    if (!target.open(QIODevice::WriteOnly))
        return AppError(ErrNo::PathFileAccess, target.errorString());
    if (target.write(bytes) != bytes.size() || !target.commit())
        return AppError(ErrNo::DeviceIo, target.errorString());
    ApplyLanguageToStandardButtons();
    return std::nullopt;
}

void ApplyLanguageToStandardButtons()
{
    SetSwedishStandardButtons(TextTillAndra(QStringLiteral("lang")) == QLatin1String("Svenska"));
}
