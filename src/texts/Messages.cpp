/*
 * Builds the program's message boxes and its standard error text, and hands each box to the
 * platform object. The shared kinds differ only in their flags and take gTitel as it stands at the
 * moment of the call.
 */
#include "Messages.h"

#include "platform/AppError.h"
#include "platform/Platform.h"
#include "state/Globals.h"
#include "texts/Texter.h"

int MsgBoxTitled(const QString& text, int flags, const QString& title)
{
    return platform().messageBox(text, flags, title);
}

int MsgError(const QString& text)
{
    return MsgBoxTitled(text, Msg::Critical, gTitel);
}

int MsgWarning(const QString& text)
{
    return MsgBoxTitled(text, Msg::Exclamation, gTitel);
}

int MsgInformation(const QString& text)
{
    return MsgBoxTitled(text, Msg::Information, gTitel);
}

int MsgQuestion(const QString& text)
{
    return MsgBoxTitled(text, Msg::YesNo | Msg::Question | Msg::DefaultButton2, gTitel);
}

// Only the opening words follow the active language; the rest is fixed English, ending for example
// in "in procedure cmdSpara_Click in Form frmInstallningar".
QString StandardErrorText(const AppError& error, const QString& procedure, Scope scope, const QString& owner)
{
    return TextTillAndra(QStringLiteral("R0026")) + QLatin1Char(' ') + QString::number(error.number())
        + QStringLiteral(" (") + error.description() + QStringLiteral(") in procedure ") + procedure
        + (scope == Scope::Form ? QStringLiteral(" in Form ") : QStringLiteral(" in Module ")) + owner;
}

void ShowStandardError(const AppError& error, const QString& procedure, Scope scope, const QString& owner)
{
    MsgError(StandardErrorText(error, procedure, scope, owner));
}
