#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the resistance view shows, as the clipboard export reads it.
struct ClipboardView {
    QString formula;
    bool ownEntry = false; // the own-entry label is visible
    QString name;
    QString tradeNames;
    QString note;
    QString concentration; // the chosen entries' texts
    QString temperature;
    QStringList headers;     // column headers in column order
    QList<QStringList> rows; // five cells per row, in the list's order
};

// The labelled header lines and the tab-separated table, CR LF after
// every line and TAB after every cell.
QString ClipboardText(const ClipboardView& view);

// Puts the text on the clipboard and confirms with "R0033"; a failure is
// reported with the standard error message under `procedure` of frmChemical
// and nothing is confirmed. False after a failure.
bool CopyViewToClipboard(const ClipboardView& view, const QString& procedure);
