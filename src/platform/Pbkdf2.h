#pragma once

#include <QByteArray>

// PBKDF2 with HMAC-SHA256 (RFC 8018): a key of `length` bytes derived from
// a password and a salt in `iterations` rounds.
QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length);
