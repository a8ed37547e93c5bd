// libFuzzer target: the installer's reading of an archive from the internet. Whatever the
// bytes, the reader ends with files or a refusal, within its bounds, and every path it hands
// on is a plain relative one that cannot leave the folder it is unpacked into.
#include "optimizer/archive/SkinArchiveReader.h"

#include <cstdlib>

using namespace quillon::optimizer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Smaller bounds than the installer's, so that a run spends its time on the formats rather
    // than on unpacking zeros; the bounds work the same at any size.
    SkinArchiveLimits limits;
    limits.totalBytes = 4 << 20;
    limits.fileBytes = 1 << 20;
    limits.ratioFloor = 256 << 10;
    const auto result = SkinArchiveReader(limits).readBytes(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (const auto* files = std::get_if<SkinArchiveReader::Files>(&result)) {
        qint64 total = 0;
        for (const SkinArchiveFile& file : *files) {
            if (!SkinArchiveReader::plainPath(file.path) || file.bytes.size() > limits.fileBytes)
                std::abort();
            total += file.bytes.size();
        }
        if (total > limits.totalBytes || files->size() > limits.entries)
            std::abort();
    }
    return 0;
}
