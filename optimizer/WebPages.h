#pragma once

#include <QUrl>

#include <functional>

namespace quillon::optimizer {

// The pages on our web site that the optimizer opens.
namespace WebPages {
inline const QUrl Home{QStringLiteral("https://quillon.example.org/")};
inline const QUrl Skins{QStringLiteral("https://quillon.example.org/skins/")};
inline const QUrl Product{QStringLiteral("https://quillon.example.org/quillon/")};
inline const QUrl Contact{QStringLiteral("https://quillon.example.org/contact/")};
inline const QUrl Music{QStringLiteral("https://quillon.example.org/music/")};
inline const QUrl Catalog{QStringLiteral("https://quillon.example.org/software/")};
inline const QUrl Gallery{QStringLiteral("https://quillon.example.org/gallery/")};
} // namespace WebPages

// Opens pages in the user's browser; a failed attempt is made once more, as a browser that was
// just closed or not yet started may refuse the first.
class PageOpener {
public:
    using Browser = std::function<bool(const QUrl&)>;

    // The process's opener; tests give it a browser of their own.
    static PageOpener& shared();
    void setBrowser(Browser browser);

    bool open(const QUrl& page);

private:
    PageOpener();
    Browser m_browser;
};

} // namespace quillon::optimizer
