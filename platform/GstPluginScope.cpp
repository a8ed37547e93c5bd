#include "platform/GstPluginScope.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillon::platform {
namespace {

const char kRegistryVariable[] = "GST_REGISTRY_1_0";
const char kSystemPathVariable[] = "GST_PLUGIN_SYSTEM_PATH_1_0";

// Set by the user: their choice of plugins stands.
const char* const kUserVariables[] = {"GST_REGISTRY",           "GST_REGISTRY_1_0",
                                      "GST_PLUGIN_PATH",        "GST_PLUGIN_PATH_1_0",
                                      "GST_PLUGIN_SYSTEM_PATH", "GST_PLUGIN_SYSTEM_PATH_1_0"};

bool narrowed = false;
// Whether the two variables are this program's rather than the user's.
bool ownsVariables = false;

bool userChosePlugins() {
    for (const char* name : kUserVariables) {
        if (qEnvironmentVariableIsSet(name))
            return true;
    }
    return false;
}

QString pluginFileName(const QString& plugin) {
    return QStringLiteral("libgst%1.so").arg(plugin);
}

// A link for each disc plugin installed, none for any other; false when the folder cannot be
// made whole.
bool linkCdPlugins(const QString& linkFolder, const QString& pluginFolder) {
    if (!QDir().mkpath(linkFolder))
        return false;
    const QDir links(linkFolder);
    QStringList wanted;
    for (const QString& plugin : GstPluginScope::cdPlugins())
        wanted << pluginFileName(plugin);
    for (const QString& name : links.entryList(QDir::Files | QDir::System)) {
        if (!wanted.contains(name))
            QFile::remove(links.filePath(name));
    }
    for (const QString& plugin : GstPluginScope::cdPlugins()) {
        const QString target = pluginFolder + u'/' + pluginFileName(plugin);
        const QString link = links.filePath(pluginFileName(plugin));
        const QFileInfo linked(link);
        if (linked.isSymLink() && linked.symLinkTarget() == target && QFileInfo::exists(target))
            continue;
        QFile::remove(link);
        if (QFileInfo::exists(target) && !QFile::link(target, link))
            return false;
    }
    return true;
}

} // namespace

const QStringList& GstPluginScope::cdPlugins() {
    static const QStringList plugins{
        QStringLiteral("coreelements"), QStringLiteral("app"), QStringLiteral("audioconvert"),
        QStringLiteral("audioresample"), QStringLiteral("autodetect"), QStringLiteral("wavenc"),
        // Every audio sink autoaudiosink could choose, so that it chooses as with all plugins.
        QStringLiteral("pulseaudio"), QStringLiteral("pipewire"), QStringLiteral("alsa"),
        QStringLiteral("jack"), QStringLiteral("oss4"), QStringLiteral("ossaudio"),
        QStringLiteral("openal")};
    return plugins;
}

bool GstPluginScope::narrowToCdPlayback(const QString& cacheFolder, const QString& pluginFolder) {
    if (narrowed || userChosePlugins() || cacheFolder.isEmpty() || pluginFolder.isEmpty())
        return narrowed;
    // Plugins installed elsewhere than where the build found them: GStreamer's own search finds
    // them.
    for (const char* essential : {"coreelements", "app"}) {
        if (!QFileInfo::exists(pluginFolder + u'/' + pluginFileName(QLatin1String(essential))))
            return false;
    }
    const QString linkFolder = cacheFolder + QStringLiteral("/gstreamer-cd-plugins");
    if (!linkCdPlugins(linkFolder, pluginFolder))
        return false;
    qputenv(kSystemPathVariable, QFile::encodeName(linkFolder));
    qputenv(kRegistryVariable,
            QFile::encodeName(cacheFolder + QStringLiteral("/gstreamer-cd.bin")));
    narrowed = true;
    ownsVariables = true;
    return true;
}

bool GstPluginScope::widen() {
    if (!narrowed)
        return false;
    // GStreamer reads a registry file once a process: the full one is scanned anew here and
    // saved where the user's own cache is not touched.
    const QString cd = qEnvironmentVariable(kRegistryVariable);
    qputenv(kRegistryVariable,
            QFile::encodeName(QFileInfo(cd).path() + QStringLiteral("/gstreamer-all.bin")));
    qunsetenv(kSystemPathVariable);
    narrowed = false;
    return true;
}

void GstPluginScope::restoreFor(QProcessEnvironment& environment) {
    if (!ownsVariables)
        return;
    environment.remove(QLatin1String(kRegistryVariable));
    environment.remove(QLatin1String(kSystemPathVariable));
}

QString GstPluginScope::defaultCacheFolder() {
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/Quillon");
}

QString GstPluginScope::installedPluginFolder() {
    return QStringLiteral(QUILLON_GST_PLUGIN_FOLDER);
}

} // namespace quillon::platform
