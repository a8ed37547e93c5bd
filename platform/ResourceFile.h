#pragma once

#include "platform/InputBound.h"

#include <QByteArrayView>

namespace quillon::platform {

// The checks that a binary Qt resource file (`rcc -binary`) must pass before Qt reads it: Qt
// trusts every offset in such a file, and a library may come from anywhere.
namespace ResourceFile {

// The largest file a resource file may hold, once unpacked.
constexpr qint64 MaxEntrySize = MaxInputSize;

// Whether the header, and every node reachable from the root with its name and data, lie
// inside the file and inside their own sections, no folder holds itself, and no file unpacks
// to more than MaxEntrySize.
bool wellFormed(QByteArrayView file);

} // namespace ResourceFile

} // namespace quillon::platform
