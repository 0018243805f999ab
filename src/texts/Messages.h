#pragma once

#include <QString>

#include "platform/AppError.h"

// Message boxes of the shared kinds; all titled with gTitel unless a title
// is given.
int MsgError(const QString& text);
int MsgWarning(const QString& text);
int MsgInformation(const QString& text);
// Yes and No, No the default; returns Msg::Yes or Msg::No.
int MsgQuestion(const QString& text);
int MsgBoxTitled(const QString& text, int flags, const QString& title);

enum class Scope { Module, Form };

// The standard error message text: "R0026" number (description) in procedure ...
QString StandardErrorText(const AppError& error, const QString& procedure, Scope scope, const QString& owner);
// Shows it with the critical icon under gTitel.
void ShowStandardError(const AppError& error, const QString& procedure, Scope scope, const QString& owner);

inline void ModuleError(const AppError& e, const QString& procedure, const QString& module)
{
    ShowStandardError(e, procedure, Scope::Module, module);
}
inline void FormError(const AppError& e, const QString& procedure, const QString& form)
{
    ShowStandardError(e, procedure, Scope::Form, form);
}
