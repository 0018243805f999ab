/*
 * Splits a plain formula into runs by looking at each character, the one before it and the script
 * that one was given, then hands the runs to the RTF writer.
 */
#include "FormulaMarkup.h"

namespace {

bool endsGroup(QChar c)
{
    return c.isLetter() || c == u')' || c == u']';
}

} // namespace

Rtf::Runs FormulaRuns(const QString& formula)
{
    Rtf::Runs runs;
    // A new run starts only when the script changes, so "SO" stays one run.
    auto add = [&runs](QChar c, Rtf::Script script) {
        if (runs.isEmpty() || runs.last().format.script != script)
            runs.append(Rtf::Run{QString(), Rtf::Format{false, false, script}});
        runs.last().text += c;
    };
    Rtf::Script previous = Rtf::Script::Normal;
    for (qsizetype i = 0; i < formula.size(); ++i) {
        const QChar c = formula.at(i);
        const QChar before = i > 0 ? formula.at(i - 1) : QChar();
        Rtf::Script script = Rtf::Script::Normal;
        // In "C10H" the 0 is lowered because the 1 was; in "10H" both stay normal.
        if (c.isDigit() && (endsGroup(before) || (before.isDigit() && previous == Rtf::Script::Sub)))
            script = Rtf::Script::Sub;
        else if ((c == u'+' || c == u'-') && i == formula.size() - 1 && (endsGroup(before) || before.isDigit()))
            script = Rtf::Script::Super;
        add(c, script);
        previous = script;
    }
    return runs;
}

QString FormulaRtf(const QString& formula)
{
    return Rtf::write(FormulaRuns(formula), QStringLiteral("Arial"), 10);
}
