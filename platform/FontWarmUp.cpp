#include "platform/FontWarmUp.h"

#include "platform/StartupTrace.h"

#include <QFontDatabase>
#include <QStringList>

namespace quillon::platform {

// Qt's font database may be used from any thread.
FontWarmUp::FontWarmUp()
    : m_thread([] {
          QFontDatabase::families();
          StartupTrace::mark("fonts listed");
      }) {}

FontWarmUp::~FontWarmUp() {
    m_thread.join();
}

} // namespace quillon::platform
