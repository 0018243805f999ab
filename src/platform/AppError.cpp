#include "AppError.h"

#include <cstring>

AppError AppError::fromErrno(int err)
{
    return AppError(err, QString::fromLocal8Bit(std::strerror(err)));
}
