#pragma once

class QImage;

namespace quillon::platform {

// Puts the bitmap on the clipboard in bitmap format; false when there is no clipboard or it did
// not take the bitmap.
bool setClipboardBitmap(const QImage& bitmap);

} // namespace quillon::platform
