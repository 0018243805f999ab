#pragma once

#include <QString>
#include <QStringView>

// Alphabetical order of texts, letter case ignored: Swedish (å, ä, ö after z)
// when the interface language is Swedish, English (ä with a) for every other
// language. Two texts compare equal exactly when they are equal after case
// folding; the alphabet only orders the texts that are not.
namespace TextOrder {

// The test of the interface language, asked at every comparison whose order
// depends on it, so that the order follows a change of language at once,
// also on a connection opened before the language was known. Without one the
// order is English.
void setSwedishTest(bool (*isSwedish)());

// Negative, 0 or positive.
int compare(QStringView a, QStringView b);
int compareUtf8(const char* a, qsizetype lengthA, const char* b, qsizetype lengthB);

} // namespace TextOrder
