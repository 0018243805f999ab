/*
 * Moves the installation's values between memory and an INI file in the program folder, and turns
 * an access code into a salted PBKDF2-SHA256 hash. Loading and saving spell out the same key names
 * under one section, so a key renamed on one side has to be renamed on the other. Hash, salt and
 * iteration count belong together: setting a code replaces all three in memory, and they reach the
 * file only through a later save.
 */
#include "Config.h"

#include "platform/IniReader.h"
#include "platform/Pbkdf2.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

namespace {

QString value(const QString& path, const char* key)
{
    return ReadIniValue(path, QString::fromLatin1(Config::section), QString::fromLatin1(key), 2000).trimmed();
}

// Shared by setting and checking a code, so a change of encoding or length here makes hashes
// stored earlier stop matching. The 32 bytes become 64 hex digits in the file.
QByteArray digest(const QString& code, const QByteArray& salt, int iterations)
{
    return Pbkdf2Sha256(code.toUtf8(), salt, iterations, 32);
}

} // namespace

Config Config::load(const QString& programFolder)
{
    const QString path = programFolder + QLatin1Char('/') + fileName();
    Config c;
    c.databasePassword = value(path, "DatabasePassword").toUtf8();
    c.accessCodeHash = value(path, "AccessCodeHash").toLatin1();
    c.accessCodeSalt = value(path, "AccessCodeSalt").toLatin1();
    // Missing or non-numeric text gives 0, and checkAccessCode then refuses every code.
    c.accessCodeIterations = value(path, "AccessCodeIterations").toInt();
    c.valueFileUrl = value(path, "ValueFileUrl");
    c.homePageUrl = value(path, "HomePageUrl");
    c.partnerUrl = value(path, "PartnerUrl");
    c.systemInfoTool = value(path, "SystemInfoTool");
    return c;
}

bool Config::save(const QString& programFolder, QString* error) const
{
    // The text goes to a temporary file that replaces the old one only at commit, so an early
    // return leaves the previous configuration untouched.
    QSaveFile file(programFolder + QLatin1Char('/') + fileName());
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QByteArray text;
    text += "; Values of this installation. Keep this file private.\r\n";
    text += QByteArray("[") + section + "]\r\n";
    text += "DatabasePassword=" + databasePassword + "\r\n";
    text += "AccessCodeHash=" + accessCodeHash + "\r\n";
    text += "AccessCodeSalt=" + accessCodeSalt + "\r\n";
    text += "AccessCodeIterations=" + QByteArray::number(accessCodeIterations) + "\r\n";
    text += "ValueFileUrl=" + valueFileUrl.toUtf8() + "\r\n";
    text += "HomePageUrl=" + homePageUrl.toUtf8() + "\r\n";
    text += "PartnerUrl=" + partnerUrl.toUtf8() + "\r\n";
    text += "SystemInfoTool=" + systemInfoTool.toUtf8() + "\r\n";
    file.write(text);
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // An existing file's permissions are carried over by the save; narrow them.
    QFile::setPermissions(file.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

bool Config::checkAccessCode(const QString& code) const
{
    if (accessCodeHash.isEmpty() || accessCodeIterations <= 0)
        return false;
    const QByteArray expected = QByteArray::fromHex(accessCodeHash);
    const QByteArray actual = digest(code, QByteArray::fromHex(accessCodeSalt), accessCodeIterations);
    // The loop below indexes both arrays by the length of actual, so unequal lengths must leave
    // first: 62 stored hex digits give 31 bytes against 32.
    if (expected.size() != actual.size())
        return false;
    // Equal bytes XOR to 0 and OR keeps every bit once set, so diff ends at 0 only when all bytes
    // agree. The loop runs to the end wherever the first difference lies.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < actual.size(); ++i)
        diff |= static_cast<unsigned char>(expected[i] ^ actual[i]);
    return diff == 0;
}

void Config::setAccessCode(const QString& code, int iterations)
{
    QByteArray salt(16, Qt::Uninitialized);
    // fillRange counts 32-bit words: 16 bytes are 4 of them. The salt's size must stay a multiple
    // of 4, or its last bytes would be left unfilled.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    accessCodeSalt = salt.toHex();
    accessCodeIterations = iterations;
    // The raw salt is hashed while the field holds its hex form; checkAccessCode decodes the hex
    // first, so both hash the same bytes.
    accessCodeHash = digest(code, salt, iterations).toHex();
}
