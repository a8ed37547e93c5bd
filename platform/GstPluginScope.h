#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace quillon::platform {

// Which of the installed GStreamer plugins this process registers. Playing a disc takes a
// handful of them; a registry of just those spares reading and holding the details of every
// plugin installed (over a MiB of a playing player's memory). A media file needs them all. The
// user's own registry cache is never written: both registries are files of this program's own.
class GstPluginScope {
public:
    // The plugins of the disc's sound path, the sinks the desktop's output may pick among, and
    // those the sinks QUILLON_AUDIO_SINK describes in tests are made of.
    static const QStringList& cdPlugins();

    // Points GStreamer at a folder of links to the disc's plugins under `cacheFolder`. Called
    // before any other thread runs: a change of the environment races every reader of it. Does
    // nothing where the user set GStreamer's plugin paths or registry, or the folder cannot be
    // made; returns whether the scope is now the disc's.
    static bool narrowToCdPlayback(const QString& cacheFolder,
                                   const QString& pluginFolder = installedPluginFolder());
    // Every installed plugin again; true when the scope was narrow, so that GStreamer's registry,
    // if already read, must be updated.
    static bool widen();
    // The environment as the user set it, for programs this one starts.
    static void restoreFor(QProcessEnvironment& environment);

    // Where this program keeps its registries: $XDG_CACHE_HOME/Quillon.
    static QString defaultCacheFolder();
    static QString installedPluginFolder();
};

} // namespace quillon::platform
