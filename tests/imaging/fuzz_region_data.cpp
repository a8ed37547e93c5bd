// libFuzzer target: region data records from anywhere must be refused or read into a region that
// encodes and reads back the same, never read out of bounds or allocate without bound.
#include "platform/graphics/RegionData.h"

#include <cstdlib>

using namespace quillon::platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto region =
        RegionData::create(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!region)
        return 0;
    const auto again = RegionData::create(RegionData::encode(*region));
    if (!again || !again->xored(*region).isEmpty())
        std::abort();
    return 0;
}
