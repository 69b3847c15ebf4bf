#pragma once

#include "core/store/RecipeRecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>
#include <limits>
#include <vector>

// The records of "RezList.dat" in memory, in index order. The bytes stay as read (the loaded file,
// then blocks of added records that never move, so a line handed out stays valid); a record keeps
// only where its lines start, 16-bit relative to its first byte. A line's end is found from the next
// line's start: its break (CR LF, LF, CR or none at the end of the file) is the only CR or LF in it.
class RecordIndex {
public:
    // Fifty-two bytes: one is held for each recipe.
    struct Record {
        quint32 base;                       // first byte in its chunk
        quint32 categoryBits;               // bit i set when character i of the Categories line is '1'
        quint16 start[RecordLineCount + 1]; // relative line starts; the last is the record's end
        quint16 chunk;
        char dimension; // the Dimension line when it is one character
        bool oneCharDimension : 1;
        bool own : 1;             // the Own line is exactly "True"
        bool smallCategories : 1; // the Categories line has at most 32 characters, held in categoryBits
        bool wide : 1;            // a record longer than 64 KiB: starts[0..1] hold its entry in wideStarts
        bool outsideData : 1;     // loaded pointing past the data file's end: never read
        bool namedAtLoad : 1;     // the damage report of the start-up names it
        bool crlfLines : 1;       // every line ends with CR LF: a rewrite copies the record whole
    };
    static_assert(sizeof(Record) == 52);

    // What reading a file's bytes found beside its whole records.
    struct Reading {
        int leftoverLines = 0;          // lines after the last whole record
        bool trailingEmptyLine = false; // those are one empty line: no record at all
        bool canonical = true;          // every line ends with CR LF and no line is left over
    };

    // Takes the bytes of the file at `path` as the records, replacing any held; nothing is derived yet
    // (see derive). Throws Error when the file is too large for the line starts held.
    Reading load(const QByteArray &bytes, const QString &path);
    const QByteArray &loadedBytes() const { return m_chunks[kLoaded]; }

    size_t size() const { return m_records.size(); }
    Record &operator[](size_t position) { return m_records[position]; }
    const Record &operator[](size_t position) const { return m_records[position]; }
    size_t positionOf(const Record &r) const { return size_t(&r - m_records.data()); }

    QByteArrayView line(const Record &r, int field) const
    {
        const char *text = m_chunks[r.chunk].constData();
        const quint32 begin = startOf(r, field);
        quint32 end = startOf(r, field + 1);
        if (end > begin && text[end - 1] == '\n')
            --end;
        if (end > begin && text[end - 1] == '\r')
            --end;
        return QByteArrayView(text + begin, end - begin);
    }
    QByteArrayView name(size_t position) const { return line(m_records[position], FieldName); }
    QByteArrayView bytes(const Record &r) const; // its lines with their breaks
    void prefetch(const Record &r, int field) const
    {
        __builtin_prefetch(m_chunks[r.chunk].constData() + startOf(r, field));
    }

    // What the filter asks of every record, kept beside it.
    void derive(Record &r) const;

    // Room for a record of at most `bound` bytes in the last block, before any file changes: a block
    // is never reallocated, so lines handed out stay valid. Throws Error when no block is left.
    void reserve(qsizetype bound);
    // Adds a record written at the end of the index (`bytes`: its `lines`, CR LF after each); room was
    // reserved before.
    void append(const QList<QByteArray> &lines, const QByteArray &bytes);
    void erase(size_t position);

    // The index as a rewrite writes it, without the record at `skip`, as pieces of the bytes held:
    // records that already read so, and lie one after the other in memory as they did in the file,
    // make one piece; others are rebuilt into `rebuilt`, which must outlive the pieces.
    QList<QByteArrayView> whole(std::vector<QByteArray> &rebuilt, qsizetype skip = -1) const;

private:
    static constexpr int kLoaded = 0;
    static constexpr qsizetype kBlockSize = 64 * 1024;

    quint32 startOf(const Record &r, int field) const
    {
        if (r.wide)
            return r.base + m_wideStarts[r.start[0] | quint32(r.start[1]) << 16][field];
        return r.base + r.start[field];
    }
    bool endsLinesWithCrLf(const Record &r) const;
    // Fills in where the lines start; `starts` are absolute within the chunk.
    void place(Record &r, const quint32 *starts);

    std::vector<QByteArray> m_chunks{QByteArray()};
    std::vector<Record> m_records;
    std::vector<std::array<quint32, RecordLineCount + 1>> m_wideStarts;
};
