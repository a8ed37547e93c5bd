#include "platform/ResourceFile.h"

#include <QtEndian>

#include <algorithm>
#include <vector>

namespace quillon::platform::ResourceFile {
namespace {

constexpr quint16 CompressedZlib = 0x01;
constexpr quint16 Directory = 0x02;
constexpr quint16 CompressedZstd = 0x04;

// Reads a resource file's big-endian fields; every read is checked against the file's size by
// the caller through `inside`.
class Reader {
public:
    explicit Reader(QByteArrayView file) : m_file(file) {}

    bool inside(qint64 offset, qint64 length, qint64 end) const {
        return offset >= 0 && length >= 0 && offset + length <= end && end <= m_file.size();
    }
    qint32 int32(qint64 at) const { return qFromBigEndian<qint32>(m_file.data() + at); }
    qint16 int16(qint64 at) const { return qFromBigEndian<qint16>(m_file.data() + at); }
    quint8 byte(qint64 at) const { return quint8(m_file[at]); }
    // A little-endian number of 1 to 8 bytes.
    quint64 little(qint64 at, int bytes) const {
        quint64 value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = value << 8 | byte(at + i);
        return value;
    }
    quint16 uint16(qint64 at) const { return qFromBigEndian<quint16>(m_file.data() + at); }
    qint64 size() const { return m_file.size(); }

private:
    QByteArrayView m_file;
};

// The sections of a file: the nodes of the tree, the names and the data, each reaching to the
// start of the next one or to the end of the file.
struct Sections {
    qint64 tree, treeEnd, names, namesEnd, data, dataEnd, nodeSize, nodeCount;
};

qint64 sectionEnd(qint64 start, std::initializer_list<qint64> starts, qint64 fileSize) {
    qint64 end = fileSize;
    for (const qint64 other : starts)
        if (other > start)
            end = std::min(end, other);
    return end;
}

bool readHeader(const Reader& file, Sections& s) {
    if (file.size() < 20 || file.int32(0) != qFromBigEndian<qint32>("qres"))
        return false;
    const qint32 version = file.int32(4);
    const qint64 headerSize = version >= 3 ? 24 : 20;
    if (version < 1 || version > 3 || file.size() < headerSize)
        return false;
    s.tree = file.int32(8), s.data = file.int32(12), s.names = file.int32(16);
    for (const qint64 start : {s.tree, s.data, s.names})
        if (start < headerSize || start >= file.size())
            return false;
    s.treeEnd = sectionEnd(s.tree, {s.data, s.names}, file.size());
    s.dataEnd = sectionEnd(s.data, {s.tree, s.names}, file.size());
    s.namesEnd = sectionEnd(s.names, {s.tree, s.data}, file.size());
    s.nodeSize = version >= 2 ? 22 : 14;
    s.nodeCount = (s.treeEnd - s.tree) / s.nodeSize;
    return s.nodeCount > 0;
}

bool nameInside(const Reader& file, const Sections& s, qint64 node) {
    const qint64 name = s.names + qint64(file.int32(node));
    if (!file.inside(name, 6, s.namesEnd))
        return false;
    const qint16 length = file.int16(name);
    return length >= 0 && file.inside(name + 6, 2 * qint64(length), s.namesEnd);
}

// The size that zstd data says it unpacks to, from its frame header; -1 when it does not say.
qint64 zstdContentSize(const Reader& file, qint64 at, qint64 length) {
    if (length < 5 || file.little(at, 4) != 0xFD2FB528u)
        return -1;
    const quint8 descriptor = file.byte(at + 4);
    const bool singleSegment = descriptor & 0x20;
    const int sizeFlag = descriptor >> 6;
    const int sizeBytes = sizeFlag == 0 ? (singleSegment ? 1 : 0) : 1 << sizeFlag;
    static constexpr int dictionaryIdBytes[] = {0, 1, 2, 4};
    const qint64 sizeAt = at + 5 + (singleSegment ? 0 : 1) + dictionaryIdBytes[descriptor & 3];
    if (sizeBytes == 0 || sizeAt + sizeBytes > at + length)
        return -1;
    const quint64 size = file.little(sizeAt, sizeBytes) + (sizeBytes == 2 ? 256 : 0);
    return size > quint64(MaxEntrySize) ? MaxEntrySize + 1 : qint64(size);
}

// The data of a file lies in the data section, and what it unpacks to is not over MaxEntrySize,
// since Qt makes room for all of it at once.
bool dataInside(const Reader& file, const Sections& s, qint64 node, quint16 flags) {
    const qint64 entry = s.data + qint64(file.int32(node + 10));
    if (!file.inside(entry, 4, s.dataEnd))
        return false;
    const qint64 length = quint32(file.int32(entry));
    if (!file.inside(entry + 4, length, s.dataEnd))
        return false;
    if (flags & CompressedZstd) {
        const qint64 size = zstdContentSize(file, entry + 4, length);
        return size >= 0 && size <= MaxEntrySize;
    }
    if (flags & CompressedZlib)
        return length >= 4 && quint32(file.int32(entry + 4)) <= MaxEntrySize;
    return length <= MaxEntrySize;
}

} // namespace

bool wellFormed(QByteArrayView bytes) {
    const Reader file(bytes);
    Sections s{};
    if (!readHeader(file, s) || !(file.uint16(s.tree + 4) & Directory))
        return false;
    std::vector<bool> seen(size_t(s.nodeCount), false);
    std::vector<qint64> todo{0};
    seen[0] = true;
    while (!todo.empty()) {
        const qint64 index = todo.back();
        const qint64 node = s.tree + index * s.nodeSize;
        todo.pop_back();
        const quint16 flags = file.uint16(node + 4);
        if (!nameInside(file, s, node))
            return false;
        if (!(flags & Directory)) {
            if (!dataInside(file, s, node, flags))
                return false;
            continue;
        }
        const qint64 count = file.int32(node + 6), first = file.int32(node + 10);
        // Children come after their folder, as the resource compiler lays them out, so that no
        // folder can hold itself.
        if (count < 0 || first <= index || first + count > s.nodeCount)
            return false;
        for (qint64 child = first; child < first + count; ++child)
            if (!seen[size_t(child)]) {
                seen[size_t(child)] = true;
                todo.push_back(child);
            }
    }
    return true;
}

} // namespace quillon::platform::ResourceFile
