#include "LanguageList.h"

#include "state/Globals.h"
#include "platform/IniReader.h"

#include <QComboBox>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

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

std::optional<AppError> copyFile(const QString& from, const QString& to)
{
    const QByteArray src = QFile::encodeName(from);
    const QByteArray dst = QFile::encodeName(to);
    const int in = ::open(src.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return AppError::fromErrno(errno);
    const int out = ::open(dst.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        const int err = errno;
        ::close(in);
        return AppError::fromErrno(err);
    }
    char buffer[16384];
    int err = 0;
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            break;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                err = errno;
                break;
            }
            done += w;
        }
        if (err)
            break;
    }
    if (!err && ::fsync(out) != 0)
        err = errno;
    if (::close(out) != 0 && !err)
        err = errno;
    ::close(in);
    if (err)
        return AppError::fromErrno(err);
    return std::nullopt;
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
        const QString name = ReadIniValue(bin.filePath(file), QStringLiteral("System"), QStringLiteral("lang"), 100).trimmed();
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
    const QString source = binFolder() + QLatin1Char('/') + fileName;
    const QString target = binFolder() + QStringLiteral("/lang.ini");
    const QString temporary = target + QStringLiteral(".new");
    if (auto error = copyFile(source, temporary)) {
        QFile::remove(temporary);
        return error;
    }
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        const int err = errno;
        QFile::remove(temporary);
        return AppError::fromErrno(err);
    }
    return std::nullopt;
}
