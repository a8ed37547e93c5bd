/*
 * Holds one opener for the whole process, whose browser defaults to the desktop's URL handler.
 * Passing an empty browser to setBrowser restores that default.
 */
#include "optimizer/WebPages.h"

#include <QDesktopServices>

namespace quillon::optimizer {

PageOpener::PageOpener() : m_browser(&QDesktopServices::openUrl) {}

PageOpener& PageOpener::shared() {
    static PageOpener opener;
    return opener;
}

void PageOpener::setBrowser(Browser browser) {
    m_browser = browser ? std::move(browser) : Browser(&QDesktopServices::openUrl);
}

bool PageOpener::open(const QUrl& page) {
    return m_browser(page) || m_browser(page);
}

} // namespace quillon::optimizer
