// libFuzzer target: a resource file that passes our checks is one that Qt reads without reading
// outside it. Qt itself is not instrumented, so the file is laid just before a page that cannot
// be read: any read past its end stops the run.
#include "platform/ResourceFile.h"

#include <QFile>
#include <QFileInfo>
#include <QResource>

#include <sys/mman.h>

#include <cstring>

using namespace quillon::platform;

namespace {

// What a data-only library is asked: whether a resource is there, its size and its bytes.
void readResources() {
    for (const char* type : {"10", "2"})
        for (const char* name : {"#7", "#8", "#9", "SHAPE"}) {
            const QString path = QStringLiteral(":/fuzz/%1/%2").arg(type, name);
            if (!QFileInfo(path).isFile())
                continue;
            QResource(path).uncompressedSize();
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                file.readAll();
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!ResourceFile::wellFormed(
            QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size))))
        return 0;
    const size_t page = 4096, span = (size + page - 1) / page * page;
    auto* area = static_cast<uint8_t*>(
        mmap(nullptr, span + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    if (area == MAP_FAILED)
        return 0;
    mprotect(area + span, page, PROT_NONE);
    uint8_t* file = area + span - size;
    std::memcpy(file, data, size);
    if (QResource::registerResource(file, QStringLiteral("/fuzz"))) {
        readResources();
        QResource::unregisterResource(file, QStringLiteral("/fuzz"));
    }
    munmap(area, span + page);
    return 0;
}
