/*
 * Keeps a short list of file paths, newest first, in an INI file. Each call reads the list through
 * QSettings afresh, with nothing cached in between. Writing starts from the same filtered read, so
 * entries the reader rejects vanish from the file at the next write.
 */
#include "ui/recent_campaigns.hpp"

#include "ui/encounter_settings.hpp"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace tallyforge {

namespace {

const QString listKey = QStringLiteral("campanhas/recentes");

} // namespace

QString recentCampaignsPath() {
    return QFileInfo(encounterSettingsPath())
        .absoluteDir()
        .filePath(QStringLiteral("campanhas.ini"));
}

QStringList recentCampaigns(const QString& settingsPath) {
    const QSettings settings(settingsPath, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
        return {};
    }
    const QVariant stored = settings.value(listKey);
    // A single path reads back as a string, several as a list.
    if (stored.typeId() != QMetaType::QStringList && stored.typeId() != QMetaType::QString) {
        return {};
    }
    QStringList paths;
    for (const QString& path : stored.toStringList()) {
        // The size test counts kept paths, so a rejected entry takes no place: nine stored paths
        // with one duplicate still give eight.
        if (QDir::isAbsolutePath(path) && !paths.contains(path) &&
            paths.size() < maxRecentCampaigns) {
            paths.append(path);
        }
    }
    return paths;
}

bool rememberCampaign(const QString& settingsPath, const QString& campaignPath) {
    const QString path = QFileInfo(campaignPath).absoluteFilePath();
    QStringList paths = recentCampaigns(settingsPath);
    // Removed before it is prepended, a path already listed moves to the front instead of
    // appearing twice.
    paths.removeAll(path);
    paths.prepend(path);
    while (paths.size() > maxRecentCampaigns) {
        paths.removeLast();
    }
    QSettings settings(settingsPath, QSettings::IniFormat);
    settings.setValue(listKey, paths);
    // Writes now rather than in the destructor, so the status below covers the write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QString lastCampaign(const QString& settingsPath) {
    for (const QString& path : recentCampaigns(settingsPath)) {
        if (QFileInfo::exists(path)) {
            return path;
        }
    }
    return {};
}

} // namespace tallyforge
