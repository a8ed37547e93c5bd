/*
 * Tests SkinBitmap::load, which returns an image or nothing and, through an optional second
 * argument, a problem text. It recognises a Windows bitmap by content rather than by name, and
 * refuses other formats and non-regular files with fixed messages. It also bounds both the pixel
 * extent (SkinScript::MaxExtent per side) and the file size (platform::MaxInputSize). The fixture
 * saves images into a temporary folder, and problemOf expects a load to fail and returns its
 * message.
 */
#include "platform/InputBound.h"
#include "skin/SkinBitmap.h"
#include "skin/SkinScript.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>

using namespace quillon;

namespace {

class SkinBitmapTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.path() + '/' + name; }
    // Saves a darkCyan image of the given size in the given Qt format and returns its path. A
    // failed save fails the test through EXPECT but still returns the path.
    QString saved(const QString& name, QSize size, const char* format) const {
        QImage image(size, QImage::Format_RGB888);
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(path(name), format));
        return path(name);
    }
    static QString problemOf(const QString& file) {
        QString problem;
        EXPECT_FALSE(SkinBitmap::load(file, &problem)) << qPrintable(file);
        return problem;
    }
    QTemporaryDir dir;
};

// The .txt name shows the format is read from the content. Checking the corner pixel (30, 6)
// confirms the full 31 x 7 came through.
TEST_F(SkinBitmapTest, AWindowsBitmapLoadsByItsContentWhateverItsName) {
    const std::optional<QImage> image = SkinBitmap::load(saved("skin.txt", {31, 7}, "BMP"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(31, 7));
    EXPECT_EQ(image->pixelColor(30, 6), QColor(Qt::darkCyan));
}

TEST_F(SkinBitmapTest, WhatIsNoBitmapSaysWhy) {
    // "BMnot" begins with the bitmap signature but is far too short for a header, so it is refused
    // as not a Windows bitmap.
    quillon::test::writeFile(path("short.bmp"), "BMnot");
    QDir().mkpath(path("folder.bmp"));
    const QString fifo = path("fifo.bmp");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        QString file;
        const char* problem;
    };
    // Directories, FIFOs and devices are refused as not regular files before any read. The FIFO
    // case matters because a plain open would wait for a writer.
    const Case cases[] = {
        {path("none.bmp"), "is missing"},
        {saved("png.bmp", {20, 10}, "PNG"), "cannot be read: it is not a Windows bitmap"},
        {saved("ppm.bmp", {20, 10}, "PPM"), "cannot be read: it is not a Windows bitmap"},
        {path("short.bmp"), "cannot be read: it is not a Windows bitmap"},
        {path("folder.bmp"), "cannot be read: it is not a regular file"},
        {fifo, "cannot be read: it is not a regular file"}, // would block a plain open
        {"/dev/zero", "cannot be read: it is not a regular file"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(problemOf(c.file), c.problem) << qPrintable(c.file);
}

TEST_F(SkinBitmapTest, ExtentAndFileSizeAreBounded) {
    const int max = SkinScript::MaxExtent;
    // An image one pixel wide and MaxExtent tall is accepted. One pixel more in width is refused,
    // and the message gives both the actual size and the limit.
    ASSERT_TRUE(SkinBitmap::load(saved("tall.bmp", {1, max}, "BMP")));
    EXPECT_EQ(problemOf(saved("wide.bmp", {max + 1, 1}, "BMP")),
              QStringLiteral("cannot be read: it is %1 x 1, larger than a screen can show "
                             "(%2 x %2)")
                  .arg(max + 1)
                  .arg(max));

    // A header that claims a huge bitmap is refused before anything is made of it.
    QByteArray header = quillon::test::readFile(saved("claim.bmp", {4, 4}, "BMP"));
    ASSERT_GE(header.size(), 26);
    const qint32 huge = 1000000000;
    // Offsets 18 and 22 of the info header hold the width and height. Writing 1000000000 into both
    // makes a tiny file claim an image far past MaxExtent.
    memcpy(header.data() + 18, &huge, 4);
    memcpy(header.data() + 22, &huge, 4);
    quillon::test::writeFile(path("claim.bmp"), header);
    EXPECT_TRUE(problemOf(path("claim.bmp")).startsWith("cannot be read: it is"));

    // A file past the input bound is not read at all: a sparse one costs nothing to make.
    QFile big(path("big.bmp"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.write("BM"));
    // Resizing after writing "BM" leaves a sparse file one byte past MaxInputSize, which the
    // message reports as 64 MiB.
    ASSERT_TRUE(big.resize(platform::MaxInputSize + 1));
    big.close();
    EXPECT_EQ(problemOf(path("big.bmp")), "cannot be read: it is larger than 64 MiB");
}

} // namespace
