/*
 * Writes the class registry values that make the player open audio CDs, CD track files and chosen
 * media extensions, and the per-user autostart value. After each change, DesktopProjection turns
 * the registry into desktop files. writeAll creates the keys, sets each default value and reads it
 * back. makeDefaultCdPlayer reports the outcome in a message box, while registerMediaFile and
 * setAutostart only return it.
 */
#include "optimizer/PlayerRegistration.h"

#include "optimizer/DesktopProjection.h"
#include "platform/MessageBox.h"

namespace quillon::optimizer {

using platform::MessageBox;
using Root = Registry::Root;

const QString PlayerRegistration::DoneMessage =
    QStringLiteral("Quillon is now the default CD audio player.");
const QString PlayerRegistration::DoneTitle = QStringLiteral("Registry Updated.");
const QString PlayerRegistration::FailedMessage =
    QStringLiteral("There was an error writing to the Windows Registry. QLN was unable to make "
                   "itself the default CD Audio Player.");
const QString PlayerRegistration::FailedTitle = QStringLiteral("Veskor Quillon");

PlayerRegistration::PlayerRegistration(Registry& registry, QString programFolder)
    : m_registry(registry), m_folder(std::move(programFolder)) {}

QString PlayerRegistration::playerPath() const {
    return m_folder + QStringLiteral("/quillon");
}

// Every key and value is tried even after a failure, because each result is joined as step && ok
// with the call first.
bool PlayerRegistration::writeAll(const QStringList& keys, const QList<Value>& values) {
    bool ok = true;
    for (const QString& key : keys)
        ok = m_registry.createKey(Root::ClassesRoot, key) == Registry::Success && ok;
    for (const Value& value : values) {
        ok = m_registry.setValue(Root::ClassesRoot, value.key, {}, value.data) ==
                 Registry::Success &&
             ok;
        // A value counts as written only when the lookup without a value name returns exactly the
        // data just set.
        ok = m_registry.value(Root::ClassesRoot, value.key) == value.data && ok;
    }
    return ok;
}

bool PlayerRegistration::makeDefaultCdPlayer() {
    const QString player = playerPath();
    const QString icon = m_folder + QStringLiteral("/qln.ico");
    // Open and play commands for track files pass the file as %1, which DesktopProjection strips
    // again; the AudioCD commands use the bare path.
    const QString withFile = player + QStringLiteral(" %1");
    bool ok = writeAll(
        {QStringLiteral("AudioCD\\shell\\play\\command"), QStringLiteral("AudioCD\\DefaultIcon"),
         QStringLiteral("AudioCD\\shell\\Play with Quillon\\command"), QStringLiteral(".cda"),
         QStringLiteral("cdafile\\DefaultIcon"), QStringLiteral("cdafile\\shell\\open\\command"),
         QStringLiteral("cdafile\\shell\\play\\command")},
        {{QStringLiteral("AudioCD\\shell\\play\\command"), player},
         {QStringLiteral("AudioCD\\DefaultIcon"), icon},
         {QStringLiteral("AudioCD\\shell"), QStringLiteral("play")},
         {QStringLiteral(".cda"), QStringLiteral("cdafile")},
         {QStringLiteral("AudioCD\\shell\\Play with Quillon\\command"), player},
         {QStringLiteral("cdafile\\DefaultIcon"), icon},
         {QStringLiteral("cdafile\\shell\\open\\command"), withFile},
         {QStringLiteral("cdafile\\shell\\play\\command"), withFile}});
    // The desktop files are written only when every registry step succeeded, since && stops at a
    // false ok.
    ok = ok && DesktopProjection(m_registry).applyClasses();
    if (ok)
        MessageBox::show(DoneMessage, DoneTitle);
    else
        MessageBox::show(FailedMessage, FailedTitle, MessageBox::Icon::Critical);
    return ok;
}

bool PlayerRegistration::registerMediaFile(const QString& extension) {
    const QString withFile = playerPath() + QStringLiteral(" %1");
    // The extension key is created and pointed at vskMediaFile, so every registered extension
    // shares one class, one command and the qlnfile.ico icon.
    const bool ok = writeAll(
        {extension, QStringLiteral("vskMediaFile\\shell\\open\\command"),
         QStringLiteral("vskMediaFile\\DefaultIcon"),
         QStringLiteral("vskMediaFile\\shell\\play\\command")},
        {{extension, QStringLiteral("vskMediaFile")},
         {QStringLiteral("vskMediaFile\\shell\\open\\command"), withFile},
         {QStringLiteral("vskMediaFile\\shell\\play\\command"), withFile},
         {QStringLiteral("vskMediaFile\\DefaultIcon"), m_folder + QStringLiteral("/qlnfile.ico")}});
    // applyClasses goes over every class again, so earlier registrations are written out along
    // with this one.
    return ok && DesktopProjection(m_registry).applyClasses();
}

bool PlayerRegistration::setAutostart(bool enabled) {
    const QString& key = DesktopProjection::AutostartKey;
    // Disabling stores an empty value rather than removing it; applyAutostart reads empty as no
    // autostart and deletes the entry.
    const QString data = enabled ? playerPath() : QString();
    bool ok = m_registry.createKey(Root::CurrentUser, key) == Registry::Success;
    ok = m_registry.setValue(Root::CurrentUser, key, DesktopProjection::AutostartValue, data) ==
             Registry::Success &&
         ok;
    // The projection runs even when a registry write failed, so the desktop follows whatever value
    // the registry now returns.
    return DesktopProjection(m_registry).applyAutostart() && ok;
}

} // namespace quillon::optimizer
