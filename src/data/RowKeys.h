#pragma once

// Row IDs as texts: the keys of list items and the lists of SQL.

#include <QList>
#include <QString>
#include <QStringList>

// The key of a list item that shows a row: "K" and the row's ID.
inline QString RowKey(qint64 id)
{
    return QLatin1Char('K') + QString::number(id);
}

// The ID of a row key: the key without its first character (0 when that
// is no number).
inline qint64 RowKeyId(const QString& key)
{
    return key.mid(1).toLongLong();
}

// IDs as the text of an SQL list: "1, 2, 3".
inline QString JoinIds(const QList<qint64>& ids)
{
    QStringList parts;
    parts.reserve(ids.size());
    for (qint64 id : ids)
        parts << QString::number(id);
    return parts.join(QStringLiteral(", "));
}
