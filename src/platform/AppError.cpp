/*
 * Builds the errors for a failed system call and for a missing object.
 */
#include "AppError.h"

#include "ErrorNumbers.h"

#include <cstring>

AppError AppError::fromErrno(int err)
{
    return AppError(err, QString::fromLocal8Bit(std::strerror(err)));
}

AppError AppError::objectNotSet()
{
    return AppError(ErrNo::ObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
}
