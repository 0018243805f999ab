#pragma once

#include <QString>

// The record editors' duplicate test: is there a row whose column holds
// the typed text (Contains: anywhere in it, each typed character taken as
// itself; Equals: the whole text)? Throws on a failure.
enum class TextMatch { Contains, Equals };
bool RowWithText(const QString& table, const QString& column, TextMatch match, const QString& typed);
