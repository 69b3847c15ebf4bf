#include "core/serve/AccessKey.h"

#include "core/common/FileIO.h"

#include <QFile>
#include <QRandomGenerator>

#include <array>

namespace {

constexpr qsizetype kKeyBytes = 32;
constexpr qsizetype kKeyCharacters = 43; // 32 bytes in base64 without padding

QByteArray randomKey()
{
    std::array<quint32, kKeyBytes / 4> words;
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QByteArray(reinterpret_cast<const char *>(words.data()), kKeyBytes)
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

bool usable(QByteArrayView key)
{
    if (key.size() != kKeyCharacters)
        return false;
    for (char c : key)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
              c == '_'))
            return false;
    return true;
}

} // namespace

AccessKey::AccessKey(const QString &dataDir) : m_path(dataDir + QString::fromLatin1(fileName())) {}

QByteArray AccessKey::loadOrCreate()
{
    const std::optional<QByteArray> stored = readFileIfExists(m_path);
    const QByteArray key = stored ? stored->trimmed() : QByteArray();
    if (!usable(key))
        return renew();
    // A key written by an earlier version, readable by every account, becomes the owner's alone.
    constexpr QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if (QFile::permissions(m_path) & others)
        writePrivateFileAtomically(m_path, key + "\r\n");
    const std::lock_guard lock(m_mutex);
    m_key = key;
    return key;
}

QByteArray AccessKey::renew()
{
    const QByteArray key = randomKey();
    writePrivateFileAtomically(m_path, key + "\r\n"); // other accounts of the machine never read it
    const std::lock_guard lock(m_mutex);
    m_key = key;
    return key;
}

QByteArray AccessKey::current() const
{
    const std::lock_guard lock(m_mutex);
    return m_key;
}

bool AccessKey::matches(QByteArrayView candidate) const
{
    const QByteArray key = current();
    if (key.isEmpty())
        return false;
    // Every byte of the key is looked at whatever the candidate holds; only its length shows early.
    unsigned char difference = candidate.size() == key.size() ? 0 : 1;
    for (qsizetype i = 0; i < key.size(); ++i)
        difference |= static_cast<unsigned char>(key[i] ^ (i < candidate.size() ? candidate[i] : 0));
    return difference == 0;
}
