/*
 * Holds two pointers and deletes neither, so whoever sets a platform must keep it alive until it
 * is replaced or no longer used.
 */
#include "Platform.h"

#include <QtGlobal>

namespace {

Platform* current = nullptr;
Platform* fallback = nullptr;

} // namespace

Platform& platform()
{
    if (current)
        return *current;
    if (!fallback)
        qFatal("No platform is set: start-up sets one before anything is shown");
    return *fallback;
}

void setPlatform(Platform* p)
{
    current = p;
}

void setDefaultPlatform(Platform* p)
{
    fallback = p;
}

Platform* defaultPlatform()
{
    return fallback;
}
