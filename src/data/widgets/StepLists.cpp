/*
 * Fills a combo box from a record set, finding both columns once and leaving the set at its end.
 */
#include "StepLists.h"

#include "platform/Database.h"

#include <QComboBox>

void AddStepEntries(QComboBox* list, RecordSet& rs, const QString& textColumn)
{
    const int text = rs.indexOf(textColumn);
    const int id = rs.indexOf(QStringLiteral("ID"));
    while (!rs.eof()) {
        list->addItem(rs.text(text), rs.int64(id));
        rs.moveNext();
    }
}
