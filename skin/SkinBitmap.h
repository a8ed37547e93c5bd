#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace quillon {

// The one decision of whether a skin bitmap loads, shared by the player and the skin checker so
// that they never disagree: a regular file of at most MaxInputSize bytes that Qt's Windows
// bitmap reader takes by its content (whatever the file is called, and no other image format),
// no wider or higher than SkinScript::MaxExtent.
namespace SkinBitmap {

// The bitmap, or no value with `problem` (when given) saying why, such as "is missing".
std::optional<QImage> load(const QString& path, QString* problem = nullptr);

} // namespace SkinBitmap

} // namespace quillon
