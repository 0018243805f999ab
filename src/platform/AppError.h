#pragma once

#include <QString>
#include <stdexcept>

// An error as the error traps report it: a number and a description that
// come from whatever failed (SQLite's code and message, errno and its text).
class AppError : public std::runtime_error {
public:
    AppError(long number, const QString& description)
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description)
    {
    }

    long number() const { return m_number; }
    const QString& description() const { return m_description; }

    // The error of the last failed system call.
    static AppError fromErrno(int err);
    // Use of an object that is not there (a record set a look-up could not
    // open, after it reported why).
    static AppError objectNotSet();

private:
    long m_number;
    QString m_description;
};
