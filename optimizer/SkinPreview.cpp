/*
 * Builds a preview of a skin. A message is returned instead when the script or background file is
 * missing, or when the background will not load. Every pixel matching the key colour is made fully
 * transparent, and the picture is shrunk only when it exceeds the bounds.
 */
#include "optimizer/SkinPreview.h"

#include "skin/SkinFiles.h"
#include "skin/SkinKeyColour.h"

#include <QDir>
#include <QFileInfo>

namespace quillon::optimizer {

SkinPreview::Result SkinPreview::render(const QString& skinFolder, QSize bounds) {
    const QString name = QDir(skinFolder).dirName();
    for (const QString& file : {SkinFiles::ScriptName, SkinFiles::BackgroundName}) {
        if (!QFileInfo(skinFolder + u'/' + file).isFile())
            return {{}, QStringLiteral("%1 cannot be shown: its %2 is missing.").arg(name, file)};
    }
    QImage picture(skinFolder + u'/' + SkinFiles::BackgroundName);
    if (picture.isNull())
        return {{},
                QStringLiteral("%1 cannot be shown: its %2 is not a picture.")
                    .arg(name, SkinFiles::BackgroundName)};
    QImage cut = picture.convertToFormat(QImage::Format_ARGB32);
    // Alpha is masked off on both sides so only red, green and blue are compared; writing 0 makes
    // a pixel transparent.
    const QRgb key = skinKeyColour().rgb() & RGB_MASK;
    for (int y = 0; y < cut.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(cut.scanLine(y));
        for (int x = 0; x < cut.width(); ++x)
            if ((row[x] & RGB_MASK) == key)
                row[x] = 0;
    }
    // A picture that fits keeps its size; a larger one shrinks to fit while keeping its
    // proportions.
    if (cut.width() > bounds.width() || cut.height() > bounds.height())
        cut = cut.scaled(bounds, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return {cut, {}};
}

} // namespace quillon::optimizer
