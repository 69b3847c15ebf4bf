/*
 * Keeps the recipe index in memory as byte chunks plus one compact Record per record, holding the
 * start offset of each of its lines. load makes the whole file the first chunk and splits it into
 * records in one pass. reserve and append add later records into further chunks, and derive caches
 * facts about each one. whole joins the records back into file content: records whose lines all
 * end in CRLF are passed on as views of their bytes, and the rest are rebuilt with CRLF breaks.
 */
#include "core/store/RecordIndex.h"

#include "core/common/Error.h"
#include "core/common/ModestGrowth.h"
#include "core/common/TextLines.h"
#include "core/store/Categories.h"

#include <QCoreApplication>

#include <algorithm>

RecordIndex::Reading RecordIndex::load(const QByteArray &bytes, const QString &path)
{
    // The file's bytes become the loaded chunk; every record read below points into it.
    m_chunks.assign(1, bytes);
    m_records.clear();
    m_wideStarts.clear();
    const QByteArray &chunk = m_chunks[kLoaded];

    // One pass over the bytes: line starts straight into records.
    const char *text = chunk.constData();
    const qsizetype size = chunk.size();
    // Record offsets are stored as quint32, so larger bytes could not be addressed.
    if (size > qsizetype(std::numeric_limits<quint32>::max()))
        throw Error(
            QCoreApplication::translate("RecordIndex", "The recipe index \"%1\" is too large to be read.")
                .arg(path));
    // starts[f] to starts[f + 1] spans line f with its break; the extra entry is the record's end.
    quint32 starts[RecordLineCount + 1];
    int field = 0;
    qsizetype pos = 0;
    Reading reading;
    // A guess of one record per 100 bytes, trimmed once the pass is done.
    m_records.reserve(size_t(size / 100) + 1);
    while (pos < size) {
        starts[field] = quint32(pos);
        const qsizetype end = lineBreakFrom(text, pos, size);
        pos = lineAfter(text, end, size);
        // Only a break of exactly CR LF, two bytes past the line's end, keeps the file canonical.
        if (pos != end + 2)
            reading.canonical = false; // LF alone, CR alone or no break after the last line
        if (++field == RecordLineCount) {
            starts[RecordLineCount] = quint32(pos);
            Record r{};
            r.chunk = kLoaded;
            place(r, starts);
            m_records.push_back(r);
            field = 0;
        }
    }
    m_records.shrink_to_fit();
    // Lines after the last complete record form no record; only their count is reported.
    reading.leftoverLines = field;
    // One leftover line beginning with a break is an empty last line, not a cut-off record.
    reading.trailingEmptyLine = field == 1 && (text[starts[0]] == '\r' || text[starts[0]] == '\n');
    reading.canonical = reading.canonical && field == 0;
    return reading;
}

QByteArrayView RecordIndex::bytes(const Record &r) const
{
    const quint32 begin = startOf(r, 0);
    return QByteArrayView(m_chunks[r.chunk].constData() + begin, startOf(r, RecordLineCount) - begin);
}

bool RecordIndex::endsLinesWithCrLf(const Record &r) const
{
    const char *text = m_chunks[r.chunk].constData();
    for (int f = 1; f <= RecordLineCount; ++f) {
        const quint32 end = startOf(r, f);
        // Every line needs at least its two break bytes, and those must be CR then LF.
        if (end < startOf(r, f - 1) + 2 || text[end - 2] != '\r' || text[end - 1] != '\n')
            return false;
    }
    return true;
}

void RecordIndex::place(Record &r, const quint32 *starts)
{
    r.base = starts[0];
    // Offsets from base fit quint16 only within 0xFFFF bytes. Longer records keep 32-bit offsets
    // in m_wideStarts, and start[0] and start[1] hold that entry's number split into 16-bit
    // halves: entry 70000 gives 4464 and 1.
    r.wide = starts[RecordLineCount] - starts[0] > 0xFFFF;
    if (r.wide) {
        const quint32 entry = quint32(m_wideStarts.size());
        auto &wide = m_wideStarts.emplace_back();
        for (int f = 0; f <= RecordLineCount; ++f)
            wide[f] = starts[f] - starts[0];
        r.start[0] = quint16(entry & 0xFFFF);
        r.start[1] = quint16(entry >> 16);
    } else {
        for (int f = 0; f <= RecordLineCount; ++f)
            r.start[f] = quint16(starts[f] - starts[0]);
    }
}

void RecordIndex::derive(Record &r) const
{
    const QByteArrayView dimension = line(r, FieldDimension);
    r.oneCharDimension = dimension.size() == 1;
    r.dimension = r.oneCharDimension ? dimension[0] : '\0';
    r.own = line(r, FieldOwn) == "True";
    const QByteArrayView categories = line(r, FieldCategories);
    // The bits hold 32 categories at most; longer lines keep no bits.
    r.smallCategories = categories.size() <= 32;
    r.categoryBits = r.smallCategories ? CategoryBits(categories) : 0;
    r.crlfLines = endsLinesWithCrLf(r);
}

void RecordIndex::reserve(qsizetype bound)
{
    // The loaded chunk never takes appends, and a full last block gets a successor rather than
    // growing, so lines already handed out stay valid.
    if (m_chunks.size() == 1 || m_chunks.back().size() + bound > m_chunks.back().capacity()) {
        // Record keeps its chunk number as quint16.
        if (m_chunks.size() > std::numeric_limits<quint16>::max())
            throw Error(QCoreApplication::translate(
                "RecordIndex", "Too many recipes were added in this session; restart Saffin to add more."));
        m_chunks.emplace_back().reserve(std::max(kBlockSize, bound));
    }
}

void RecordIndex::append(const QList<QByteArray> &lines, const QByteArray &bytes)
{
    QByteArray &chunk = m_chunks.back();
    quint32 starts[RecordLineCount + 1];
    quint32 at = quint32(chunk.size());
    for (int f = 0; f < RecordLineCount; ++f) {
        starts[f] = at;
        // The bytes are expected to be each line followed by CR LF.
        at += quint32(lines[f].size() + 2);
    }
    starts[RecordLineCount] = at;
    chunk += bytes;
    Record r{};
    r.chunk = quint16(m_chunks.size() - 1);
    place(r, starts);
    derive(r);
    reserveModestly(m_records, 1);
    m_records.push_back(r);
}

void RecordIndex::erase(size_t position)
{
    m_records.erase(m_records.begin() + qsizetype(position));
}

QList<QByteArrayView> RecordIndex::whole(std::vector<QByteArray> &rebuilt, qsizetype skip) const
{
    QList<QByteArrayView> pieces;
    const char *runStart = nullptr;
    qsizetype runLength = 0;
    auto endRun = [&] {
        if (runLength > 0)
            pieces.append(QByteArrayView(runStart, runLength));
        runLength = 0;
    };
    for (qsizetype i = 0; i < qsizetype(m_records.size()); ++i) {
        if (i == skip)
            continue;
        const Record &r = m_records[size_t(i)];
        if (r.crlfLines) {
            const QByteArrayView recordBytes = bytes(r);
            // Neighbouring CRLF records share one view while their bytes touch; a gap or another
            // chunk ends the run.
            if (runLength > 0 && runStart + runLength != recordBytes.data())
                endRun();
            if (runLength == 0)
                runStart = recordBytes.data();
            runLength += recordBytes.size();
            continue;
        }
        endRun();
        // rebuilt owns these bytes, so the returned views last only as long as it does.
        QByteArray &lines = rebuilt.emplace_back();
        for (int f = 0; f < RecordLineCount; ++f) {
            lines += line(r, f);
            lines += "\r\n";
        }
        pieces.append(lines);
    }
    endRun();
    return pieces;
}
