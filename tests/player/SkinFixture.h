#pragma once

// Small complete skins written by the tests: a 200 x 100 window with a row of buttons, a
// display and a 190 x 160 playlist.

#include "skin/SkinFiles.h"
#include "tests/skin/SkinScriptText.h"
#include "tests/support/TestSupport.h"

#include <QByteArrayList>
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace quillon::test::skinfixture {

inline const QColor kKey(255, 0, 128);

// The fields of a small skin: a 200 x 100 window, buttons in a row, a display, a playlist.
inline QByteArrayList plainFields() {
    QByteArrayList f = {"200", "100"};
    for (int i = 0; i < 7; ++i)
        f << "20"
          << "16" << QByteArray::number(10 + 25 * i) << "70";
    f << "False"
      << "Test Author"
      << "True"
      << "10"
      << "10"
      << "180"
      << "40"
      << "Default"
      << "9"
      << "True"
      << "False"
      << "True"
      << "1"
      << "2"
      << "3"
      << "200"
      << "210"
      << "220"
      << "False"
      << "150"
      << "90"
      << "20"
      << "30"
      << "190"
      << "160"
      << "False";
    return f;
}

inline void writeBitmap(const QString& path, QSize size, QColor colour, bool keyCorner = false) {
    QImage image(size, QImage::Format_RGB888);
    image.fill(colour);
    if (keyCorner)
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                image.setPixelColor(x, y, kKey);
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_TRUE(image.save(path, "BMP")) << path.toStdString();
}

// Writes a complete skin folder: script, background, 14 button bitmaps, playlist bitmap.
inline void writeSkin(const QString& folder, const QByteArrayList& fields,
                      bool keyCorners = false) {
    quillon::test::writeFile(folder + "/vskcd.txt", editorScript(fields));
    writeBitmap(folder + "/skin.bmp", {200, 100}, Qt::darkGray, keyCorners);
    for (int b = 0; b < 7; ++b)
        for (bool pressed : {false, true})
            writeBitmap(folder + "/" + SkinFiles::buttonBitmap(SkinButton(b), pressed), {20, 16},
                        pressed ? Qt::white : Qt::gray);
    writeBitmap(folder + "/playlist.bmp", {190, 160}, Qt::darkBlue, keyCorners);
}

} // namespace quillon::test::skinfixture
