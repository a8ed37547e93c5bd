// Draws the optimizer's pictures at build time: the options window's background, in the look of
// the default skin, and the icons that the registration hands to the desktop.
//
//   optgen BACKGROUND_BMP PROGRAM_FOLDER
#include "optimizer/OptimizerLayout.h"
#include "platform/files/AtomicFileWriter.h"
#include "player/PlayerIcon.h"
#include "skins/generator/SkinArt.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

#include <cstdio>
#include <functional>

using namespace quillon;
namespace Layout = quillon::optimizer::OptimizerLayout;
namespace SkinArt = quillon::skins::SkinArt;

namespace {

// The title tab stands above the window body. The body starts at half its height (13 px), so the
// upper half of the tab rises clear of it.
const QRect kTitleTab(150, 0, 200, 26);

// Joins the body and the tab into one shape, so cutToOutline cuts the window to a body with the
// tab on top.
QPainterPath outline(QSize size) {
    QPainterPath body;
    body.addRoundedRect(
        QRectF(0, kTitleTab.height() / 2, size.width(), size.height() - kTitleTab.height() / 2), 16,
        16);
    QPainterPath tab;
    tab.addRoundedRect(QRectF(kTitleTab), 9, 9);
    return body.united(tab);
}

void recessedPanel(QPainter& painter, const QRect& inner, const QColor& fill) {
    // Grows the layout rectangle by 6 px on each side and 4 px above and below, so the panel's rim
    // surrounds the area. A 100×20 area gets a 112×28 panel.
    SkinArt::paintRecessedPanel(painter, QRectF(inner).adjusted(-6, -4, 6, 4), fill);
}

QImage background() {
    QImage image = SkinArt::canvas(Layout::Window, QColor(46, 52, 63));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    SkinArt::paintBrushedMetal(painter, image.rect());
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    painter.fillPath(SkinArt::textPath(QStringLiteral("QUILLON OPTIMIZER"), font,
                                       QPointF(kTitleTab.center().x() + 1, 8)),
                     QColor(150, 168, 190));
    recessedPanel(painter, Layout::Scroller, QColor(10, 14, 20));
    recessedPanel(painter, Layout::Tabs, QColor(30, 35, 44));
    recessedPanel(painter, Layout::Page, QColor(36, 41, 51));
    recessedPanel(painter, Layout::Close, QColor(30, 35, 44));
    // The painter is ended first, so the image is no longer being painted when cutToOutline
    // reshapes it.
    painter.end();
    SkinArt::cutToOutline(
        image, outline(image.size()),
        {{QColor(10, 12, 16), QColor(10, 12, 16)}, {QColor(128, 140, 158), QColor(44, 49, 58)}});
    return image;
}

// A sheet of paper with a folded corner, the disc on it: the icon of files the player opens.
QImage fileIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The corners are fractions of the size, so every icon size keeps the same shape. The fold
    // runs from 0.62 along the top to 0.26 down the right edge.
    const qreal s = size;
    QPainterPath sheet;
    sheet.moveTo(s * 0.16, s * 0.04);
    sheet.lineTo(s * 0.62, s * 0.04);
    sheet.lineTo(s * 0.84, s * 0.26);
    sheet.lineTo(s * 0.84, s * 0.96);
    sheet.lineTo(s * 0.16, s * 0.96);
    sheet.closeSubpath();
    // The pen grows with the icon: 1 px at 16 and 32, 8 px at 256.
    painter.setPen(QPen(QColor(40, 45, 60), std::max(1.0, s / 32)));
    painter.setBrush(QColor(236, 240, 246));
    painter.drawPath(sheet);
    // At 256 the disc is 153 px square, placed at (51, 76) on the sheet.
    const int disc = size * 3 / 5;
    painter.drawPixmap(QRect(size / 5, size * 3 / 10, disc, disc), playerIconPixmap(disc));
    return image;
}

QImage discIcon(int size) {
    return playerIconPixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
}

// An ICO file holding PNG pictures, one for each size.
QByteArray icoFile(const std::function<QImage(int)>& draw) {
    // Each size is drawn separately and stored as PNG data, in this order, both in the directory
    // and in the file body.
    const QList<int> sizes{16, 32, 48, 256};
    QList<QByteArray> pngs;
    for (int size : sizes) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        draw(size).save(&buffer, "PNG");
        pngs << png;
    }
    QByteArray ico;
    // ICO fields are little-endian: put16 writes the low byte first, and put32 writes two such
    // halves.
    const auto put16 = [&](int v) { ico.append(char(v & 0xff)).append(char((v >> 8) & 0xff)); };
    const auto put32 = [&](qint64 v) {
        put16(int(v & 0xffff));
        put16(int((v >> 16) & 0xffff));
    };
    // Header: a reserved zero, type 1 (icon), and the number of pictures.
    put16(0);
    put16(1);
    put16(int(sizes.size()));
    // The first PNG starts after the 6-byte header and four 16-byte entries: 6 + 64 = 70. Each
    // later offset adds the previous PNG's length.
    qint64 offset = 6 + 16 * sizes.size();
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        ico.append(char(sizes[i] & 0xff)).append(char(sizes[i] & 0xff)); // 256 is written as 0
        // No palette count and a reserved zero, then 1 plane and 32 bits per pixel.
        ico.append(char(0)).append(char(0));
        put16(1);
        put16(32);
        put32(pngs[i].size());
        put32(offset);
        offset += pngs[i].size();
    }
    // Appended in entry order, so each stored offset points at its own PNG.
    for (const QByteArray& png : pngs)
        ico += png;
    return ico;
}

} // namespace

int main(int argc, char** argv) {
    // Drawing needs a GUI application but no screen, so this also runs on a build machine.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Wrong usage exits with 2, and a failed write exits with 1.
    if (argc != 3) {
        std::fprintf(stderr, "usage: optgen BACKGROUND_BMP PROGRAM_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    bool ok = SkinArt::saveBitmap(background(), QString::fromLocal8Bit(argv[1]));
    // Each write comes before "&& ok", so a failure does not skip the later writes; ok only
    // gathers whether all of them succeeded.
    ok =
        !quillon::AtomicFileWriter::write(folder + QStringLiteral("/qln.ico"), icoFile(discIcon)) &&
        ok;
    ok = !quillon::AtomicFileWriter::write(folder + QStringLiteral("/qlnfile.ico"),
                                           icoFile(fileIcon)) &&
         ok;
    ok = discIcon(256).save(folder + QStringLiteral("/qln.png")) && ok;
    ok = fileIcon(256).save(folder + QStringLiteral("/qlnfile.png")) && ok;
    if (!ok)
        std::fprintf(stderr, "optgen: a picture could not be written\n");
    return ok ? 0 : 1;
}
