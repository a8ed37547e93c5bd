/*
 * Builds a window region from every bitmap pixel that is not the skin key colour, by way of a DIB
 * section copy of the bitmap.
 */
#include "optimizer/editor/SkinShape.h"

#include "imaging/cDIBSection.h"
#include "imaging/cDIBSectionRegion.h"
#include "skin/SkinKeyColour.h"

namespace quillon {

QRegion SkinShape::cutByKeyColour(const QImage& bitmap) {
    // A null bitmap gives an empty region.
    if (bitmap.isNull())
        return {};
    cDIBSection dib;
    dib.CreateFromPicture(bitmap);
    cDIBSectionRegion shape;
    shape.Create(dib, SkinKeyColourValue);
    // When no region can be built, the shape is empty.
    return shape.region().value_or(QRegion());
}

} // namespace quillon
