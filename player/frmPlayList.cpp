#include "player/frmPlayList.h"

#include "platform/SysTray.h"
#include "player/CDengine.h"
#include "player/QLNModule.h"
#include "player/settings/Settings.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

namespace quillon {
namespace {

const QString kXpos = QStringLiteral("PlayListXpos");
const QString kYpos = QStringLiteral("PlayListYpos");

} // namespace

frmPlayList::frmPlayList(CDengine& engine, const Settings& settings, platform::SysTray& tray)
    : m_engine(engine), m_settings(settings), m_tray(tray), m_list(new QListWidget(this)),
      m_closeLabel(new QLabel(QStringLiteral("Close"), this)), m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("frmPlayList"));
    setWindowTitle(QStringLiteral("Quillon Playlist"));
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setGeometry(50, 103, 145, 100);
    m_closeLabel->setObjectName(QStringLiteral("Label1"));
    m_closeLabel->setAutoFillBackground(true);
    m_closeLabel->adjustSize();
    m_closeLabel->setCursor(Qt::PointingHandCursor);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(1000);
    resize(245, 245);
    restorePosition();
}

frmPlayList::~frmPlayList() {
    savePosition();
}

void frmPlayList::SizeX(int16_t width) {
    resize(width < 101 ? 245 : width, height());
}

void frmPlayList::SizeY(int16_t height) {
    resize(width(), height < 50 ? 245 : height);
}

void frmPlayList::vskRoundWindow() {
    applyEllipse();
}

void frmPlayList::vskAddExternalFile(const QString& path) {
    m_list->clear();
    m_entries = {entryFor(path)};
    m_list->insertItem(0, m_entries[0].Name);
    m_list->setCurrentRow(0);
    m_engine.FilePlay(m_entries[0].ShortPath, m_entries[0].Name);
    m_current = 1;
    m_engine.setMediaMode(true);
    m_tray.setTooltipText(QStringLiteral("Veskor QLN"));
}

frmPlayList::Entry frmPlayList::entryFor(const QString& path) {
    return {QFileInfo(path).fileName(), QLNModule::ShortPath(path)};
}

void frmPlayList::savePosition() const {
    m_settings.saveNumber(kXpos, Left());
    m_settings.saveNumber(kYpos, Top());
}

void frmPlayList::restorePosition() {
    move(toPixels(m_settings.single(kXpos, 100)), toPixels(m_settings.single(kYpos, 100)));
}

} // namespace quillon
