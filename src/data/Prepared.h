#pragma once

#include "platform/Database.h"
#include "state/Globals.h"

// A statement kept for many runs: prepared on the shared connection at its
// first use, made ready again at every later one.
inline Statement& Prepared(Statement& slot, const QString& sql)
{
    if (!slot.isValid())
        slot = SharedDb().prepare(sql);
    else
        slot.reset();
    return slot;
}
