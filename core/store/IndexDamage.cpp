/*
 * Looks over loaded index records for ones that cannot be read, because a number line does not
 * parse or their pieces lie past the end of the data file. It collects their names in index order
 * into IndexFindings, which batches of records can add together with +=. reportIndexDamage then
 * turns the index reading and the findings into one translated message. When there is damage, it
 * first keeps the index bytes as found in a copy beside the index file.
 */
#include "core/store/IndexDamage.h"

#include "core/common/FileIO.h"
#include "core/store/RecipeDataFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// The damaged index as found, kept once: a copy with the same bytes already there is enough.
QString keepDamagedCopy(const QString &indexPath, const QByteArray &bytes)
{
    const QFileInfo index(indexPath);
    const QString prefix = index.fileName() + QStringLiteral(".damaged-");
    // Earlier copies share the prefix "<index name>.damaged-". Their size is compared first, so
    // only a copy that could match is read whole.
    for (const QFileInfo &earlier : index.dir().entryInfoList({prefix + QLatin1Char('*')}, QDir::Files))
        if (earlier.size() == bytes.size()) {
            QFile file(earlier.filePath());
            // A copy that cannot be opened counts as different, and a new copy is written.
            if (file.open(QIODevice::ReadOnly) && file.readAll() == bytes)
                return earlier.filePath();
        }
    // The time goes down to the second, so two reports within one second would share a stem.
    const QString stem = indexPath + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString copy = stem;
    // A name already taken gets "-2", then "-3" and so on, for example "<stem>-2".
    for (int n = 2; QFile::exists(copy); ++n)
        copy = stem + QLatin1Char('-') + QString::number(n);
    writeFileAtomically(copy, bytes);
    return copy;
}

} // namespace

IndexFindings &IndexFindings::operator+=(const IndexFindings &later)
{
    // The lists are appended, so batches added in index order keep the names in index order.
    badNumbers += later.badNumbers;
    outside += later.outside;
    claimedEnd = std::max(claimedEnd, later.claimedEnd);
    return *this;
}

IndexFindings lookOverRecords(RecordIndex &index, size_t from, size_t to, qint64 dataSize)
{
    IndexFindings found;
    for (size_t i = from; i < to; ++i) {
        RecordIndex::Record &r = index[i];
        // The record is derived before its lines are read, as the filter needs.
        index.derive(r);
        // Each number line is read once, for both checks.
        std::array<std::optional<qint32>, FieldPictureTail - FieldPreparationOffset + 1> numbers;
        for (int f = FieldPreparationOffset; f <= FieldPictureTail; ++f)
            numbers[size_t(f - FieldPreparationOffset)] = recordNumber(index.line(r, f));
        auto number = [&numbers](int f) { return numbers[size_t(f - FieldPreparationOffset)]; };
        bool numbersRead = true;
        for (int f = FieldPreparationOffset; f <= FieldPictureTail; ++f)
            // Without a picture its block and tail lines are never read.
            if (!number(f) && !(f > FieldPictureOffset && number(FieldPictureOffset) == -1)) {
                found.badNumbers << QString::fromUtf8(index.line(r, FieldName));
                numbersRead = false;
                // The loop stops at the first bad line, so each record is named once among
                // badNumbers.
                r.namedAtLoad = true;
                break;
            }
        // The bounds check runs only when every number was read and the data file is open; a
        // dataSize of -1 skips it.
        if (numbersRead && dataSize >= 0 && !recordPiecesWithin(number, dataSize)) {
            r.outsideData = true;
            r.namedAtLoad = true;
            found.outside << QString::fromUtf8(index.line(r, FieldName));
        }
        // claimedEnd grows only for records named in the report, whichever check named them.
        if (r.namedAtLoad)
            found.claimedEnd = std::max(found.claimedEnd, recordFurthestEnd(number));
    }
    return found;
}

QString reportIndexDamage(const RecordIndex::Reading &reading, const IndexFindings &findings, int kept,
                          const QString &indexPath, const QByteArray &bytes)
{
    QStringList problems;
    // Leftover lines are reported only when the reading does not mark them as a trailing empty
    // line. One line and several lines get different wording.
    if (reading.leftoverLines != 0 && !reading.trailingEmptyLine)
        problems << (reading.leftoverLines == 1
                         ? QCoreApplication::translate(
                               "IndexDamage", "its last line does not make a whole recipe and was left out")
                         : QCoreApplication::translate(
                               "IndexDamage",
                               "its last %1 lines do not make a whole recipe and were left out")
                               .arg(reading.leftoverLines));
    if (!findings.badNumbers.isEmpty())
        problems << QCoreApplication::translate(
                        "IndexDamage", "these recipes have damaged number lines and cannot be opened: %1")
                        .arg(findings.badNumbers.join(QStringLiteral(", ")));
    if (!findings.outside.isEmpty())
        problems << QCoreApplication::translate(
                        "IndexDamage",
                        "these recipes point outside the recipe data file \"%1\" and cannot be opened: %2")
                        .arg(QLatin1String(RecipeDataFile::kName),
                             findings.outside.join(QStringLiteral(", ")));
    // With nothing found, the message is empty and no copy is written.
    if (problems.isEmpty())
        return QString();
    // The copy is made only once damage is certain, and it returns the path of an earlier
    // identical copy if there is one.
    const QString copy = keepDamagedCopy(indexPath, bytes);
    // The kept count picks the singular or plural sentence, and the copy's path is shown with the
    // platform's separators.
    return QCoreApplication::translate(
               "IndexDamage",
               "The recipe index \"%1\" is damaged: %2. %3 The file as found was kept as \"%4\".")
        .arg(QFileInfo(indexPath).fileName(), problems.join(QStringLiteral("; ")),
             kept == 1
                 ? QCoreApplication::translate("IndexDamage", "1 complete recipe was loaded.")
                 : QCoreApplication::translate("IndexDamage", "%1 complete recipes were loaded.").arg(kept),
             QDir::toNativeSeparators(copy));
}
