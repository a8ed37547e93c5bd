/*
 * Implements PlayerHost for tests. The text setters store their text in public fields, the moves
 * update the stored rectangles and count themselves, and the window actions append a line to
 * calls, so a test reads back both the state and the order of requests.
 */
#pragma once

// A stand-in for the main window around the player's rules: records what they ask of it and
// keeps the window places, the caption, the display and the tray tip they set.

#include "player/PlayerHost.h"

#include <QStringList>

namespace quillon::test {

class RecordingPlayerHost : public PlayerHost {
public:
    QStringList calls;
    QString caption, displayText, displayToolTip, tip;
    bool inTray = true;
    // Screen and window sizes are given as pixels times 15: a 1280 x 1024 screen, a 300 x 100 main
    // window and a 245 x 245 playlist. Both windows start 100 pixels from the left.
    float screenW = 1280 * 15, screenH = 1024 * 15;
    TwipsRect main{1500, 1500, 300 * 15, 100 * 15};
    TwipsRect list{1500, 3000, 245 * 15, 245 * 15};
    int mainMoves = 0;
    int listMoves = 0;

    void setCaption(const QString& text) override { caption = text; }
    void setDisplayText(const QString& text) override { displayText = text; }
    void setDisplayToolTip(const QString& text) override { displayToolTip = text; }
    QString trayTip() const override { return tip; }
    void setTrayTip(const QString& text) override { tip = text; }
    void setInTray(bool on) override {
        inTray = on;
        calls << QStringLiteral("inTray %1").arg(on);
    }
    void activateMainWindow() override { calls << "activateMainWindow"; }
    float screenWidth() const override { return screenW; }
    float screenHeight() const override { return screenH; }
    TwipsRect mainWindow() const override { return main; }
    // Only the position changes; width and height stay as set. The counter lets a test tell a move
    // to the same place apart from no move at all.
    void moveMainWindow(float left, float top) override {
        ++mainMoves;
        main.left = left;
        main.top = top;
    }
    TwipsRect playListWindow() override { return list; }
    void movePlayListWindow(float left, float top) override {
        ++listMoves;
        list.left = left;
        list.top = top;
    }
    void LoadSkin() override { calls << "LoadSkin"; }
    void UpdatePlayList() override { calls << "UpdatePlayList"; }
    void showPlayList() override { calls << "showPlayList"; }
    void clearPlayList() override { calls << "clearPlayList"; }
    void vskAddExternalFile(const QString& path) override { calls << "vskAddExternalFile " + path; }
    void setPlayListTimer(bool on) override { calls << QStringLiteral("timer %1").arg(on); }
    void startProgram(const QString& line) override { calls << "start " + line; }
    // Joins the program and its arguments with spaces, so the line reads like a single start
    // command line in calls.
    void startProgram(const QString& program, const QStringList& arguments) override {
        calls << (QStringList{"start " + program} + arguments).join(u' ');
    }
    void endProgram() override { calls << "endProgram"; }
};

} // namespace quillon::test
