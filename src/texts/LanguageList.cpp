#include "LanguageList.h"

#include "platform/ErrorNumbers.h"
#include "platform/IniReader.h"
#include "platform/StandardButtons.h"
#include "state/Globals.h"
#include "texts/Texter.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

QString binFolder()
{
    return ProgramPath(QStringLiteral("bin"));
}

// Sorted insert, as a sorted drop-down list keeps its entries.
void addSorted(QComboBox* list, const QString& text)
{
    int at = list->count();
    for (int i = 0; i < list->count(); ++i) {
        if (text.compare(list->itemText(i), Qt::CaseInsensitive) < 0) {
            at = i;
            break;
        }
    }
    list->insertItem(at, text);
}

} // namespace

bool IsActiveLanguageFileName(const QString& fileName)
{
    return fileName.compare(QLatin1String("lang.ini"), Qt::CaseInsensitive) == 0;
}

void FyllSprak(QComboBox* list, bool& loadingFlag)
{
    const QDir bin(binFolder());
    const QStringList files = bin.entryList({QStringLiteral("Lang*.ini")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    QString current;
    for (const QString& file : files) {
        const QString name =
            ReadIniValue(bin.filePath(file), QStringLiteral("System"), QStringLiteral("lang"), 100).trimmed();
        if (IsActiveLanguageFileName(file)) {
            current = name;
            continue;
        }
        if (!name.isEmpty())
            addSorted(list, name + QString(100, QLatin1Char(' ')) + file);
    }
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i).left(50).trimmed() == current) {
            loadingFlag = true;
            list->setCurrentIndex(i);
            loadingFlag = false;
            return;
        }
    }
    list->setCurrentIndex(-1);
}

QString LanguageEntryFileName(const QString& entryText)
{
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
