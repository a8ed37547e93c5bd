#pragma once

#include <QList>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

class QWidget;

namespace quillon {

class cDIBSection;

// A window shape cut from a bitmap: the region of every pixel whose colour differs from a key
// colour, applied to any number of windows. Also written to and read from region data files
// and resources (RGNDATA records). Errors are raised as platform::RuntimeError with the source
// "<program>.cDIBSectionRegion".
class cDIBSectionRegion {
public:
    cDIBSectionRegion() = default;
    ~cDIBSectionRegion();
    cDIBSectionRegion(const cDIBSectionRegion&) = delete;
    cDIBSectionRegion& operator=(const cDIBSectionRegion&) = delete;

    bool Applied(const QWidget* hWnd) const;
    // True lists the window (once) and gives it the region; false makes it rectangular again
    // and takes it off the list.
    void setApplied(QWidget* hWnd, bool bState);
    int32_t AppliedToCount() const { return static_cast<int32_t>(m_windows.size()); }
    // The window at 1-based lIndex; a window that was deleted since reads as null.
    QWidget* hWndForIndex(int32_t lIndex) const;

    void Destroy();
    // lTransColor is 0x00BBGGRR; the bits above 23 are ignored.
    void Create(const cDIBSection& cDib, uint32_t lTransColor = 0);
    bool Save(const QString& sPath);
    bool LoadFromFile(const QString& sFileName);
    // vID is a number (the name "#" and the number) or a name; sDLL a resource file, empty for
    // the running program's own resources.
    bool LoadFromResource(const QVariant& vID, const QString& sDLL = {});

    // The region the object holds, in the bitmap's coordinates.
    const std::optional<QRegion>& region() const { return m_region; }

private:
    qsizetype WindowIndex(const QWidget* hWnd) const;
    void UnApplyAll();
    bool CreateFromBytes(QByteArrayView bytes);
    bool LoadFromLibrary(const QVariant& vID, const QString& sDLL);

    std::optional<QRegion> m_region;
    QList<QPointer<QWidget>> m_windows;
};

} // namespace quillon
