#include "tests/optimizer/OptimizerTestSupport.h"

#include "optimizer/WebPages.h"
#include "skin/SkinKeyColour.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QImage>

namespace quillon::optimizer::test {

using platform::MessageBox;

ShownMessages::ShownMessages(MessageBox::Answer answer) {
    m_previous = MessageBox::setHandler([this, answer](const MessageBox::Request& request) {
        shown << request;
        return answer;
    });
}

ShownMessages::~ShownMessages() {
    MessageBox::setHandler(m_previous);
}

QStringList ShownMessages::texts() const {
    QStringList result;
    for (const auto& request : shown)
        result << request.text;
    return result;
}

OpenedPages::OpenedPages() {
    PageOpener::shared().setBrowser([this](const QUrl& page) {
        pages << page;
        return true;
    });
}

OpenedPages::~OpenedPages() {
    PageOpener::shared().setBrowser({});
}

QString makeProgramFolder(const QString& root, const QStringList& skins) {
    for (const QString& skin : skins) {
        const QString folder = root + QStringLiteral("/Skins/") + skin;
        QDir().mkpath(folder);
        quillon::test::writeFile(folder + QStringLiteral("/vskcd.txt"), "310,\r\n");
        // A picture with its corners in the key colour.
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(QColor(40, 50, 60));
        picture.setPixelColor(0, 0, skinKeyColour());
        picture.save(folder + QStringLiteral("/skin.bmp"), "BMP");
    }
    return root;
}

} // namespace quillon::optimizer::test
