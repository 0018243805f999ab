/*
 * Builds the key from 32-byte blocks, each the XOR of a chain of HMACs that starts from the salt
 * and the block's number.
 */
#include "Pbkdf2.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QtEndian>

QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length)
{
    QMessageAuthenticationCode hmac(QCryptographicHash::Sha256, password);
    QByteArray key;
    // Blocks count from 1. A length of 40 takes two blocks, 64 bytes, cut to 40 at the end.
    for (quint32 block = 1; key.size() < length; ++block) {
        char index[4];
        qToBigEndian(block, index);
        hmac.reset();
        hmac.addData(salt);
        hmac.addData(index, sizeof index);
        QByteArray u = hmac.result();
        QByteArray t = u;
        // The first round is already in t.
        for (int round = 1; round < iterations; ++round) {
            hmac.reset();
            hmac.addData(u);
            u = hmac.result();
            for (qsizetype i = 0; i < t.size(); ++i)
                t[i] = static_cast<char>(t[i] ^ u[i]);
        }
        key += t;
    }
    return key.left(length);
}
