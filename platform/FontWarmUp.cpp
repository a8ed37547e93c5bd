#include "platform/FontWarmUp.h"

#include "platform/StartupTrace.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace quillon::platform {

// fontconfig's default configuration, once read, is the one Qt's own FcInit then finds; Qt's
// font database may be used from any thread.
FontWarmUp::FontWarmUp()
    : m_thread([application = m_application.get_future()]() mutable {
          FcInit();
          StartupTrace::mark("font configuration read");
          if (!application.get())
              return;
          QFontDatabase::families();
          StartupTrace::mark("fonts listed");
      }) {}

FontWarmUp::~FontWarmUp() {
    join();
}

void FontWarmUp::join() {
    if (!m_thread.joinable())
        return;
    try {
        m_application.set_value(false);
    } catch (const std::future_error&) {
        // Already told that the application was made.
    }
    m_thread.join();
}

void FontWarmUp::applicationMade() {
    m_application.set_value(true);
}

} // namespace quillon::platform
