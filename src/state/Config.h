#pragma once

#include <QByteArray>
#include <QString>

// The values of one installation, kept in the configuration file of the
// program's folder (readable by its owner only).
struct Config {
    QByteArray databasePassword;
    QByteArray accessCodeHash; // hex PBKDF2-SHA256
    QByteArray accessCodeSalt; // hex
    int accessCodeIterations = 0;
    QString valueFileUrl;
    QString homePageUrl;
    QString partnerUrl;
    QString systemInfoTool; // full path of the about box's system-information program

    static QString fileName() { return QStringLiteral("Reagex.ini"); }
    static constexpr const char* section = "Installation";

    // Missing file or keys give empty values.
    static Config load(const QString& programFolder);
    // Written with owner-only permissions.
    bool save(const QString& programFolder, QString* error) const;

    // Does the code match the stored hash? Compared in constant time.
    bool checkAccessCode(const QString& code) const;
    // Sets a new random salt and the hash of the code.
    void setAccessCode(const QString& code, int iterations = 100000);
};
