#pragma once
// Every setting of a settings record by property name, so whole records compare in one go
// and a failing comparison names the setting that differs.

#include "clocksettings.h"

#include <QVariantMap>

enum class SnapshotFileName { Excluded, Included };

inline QVariantMap setupSnapshot(const ClockSettings &setup,
                                 SnapshotFileName fileName = SnapshotFileName::Excluded)
{
    QVariantMap settings{
        {QStringLiteral("TournamentName"), setup.tournamentName()},
        {QStringLiteral("EnableWaves"), setup.enableWaves()},
        {QStringLiteral("NumberOfWaves"), setup.numberOfWaves()},
        {QStringLiteral("Waves"), setup.waves()},
        {QStringLiteral("ReorderWavesAfterEnd"), setup.reorderWavesAfterEnd()},
        {QStringLiteral("TotalShootingTime"), setup.totalShootingTime()},
        {QStringLiteral("YellowShootingTime"), setup.yellowShootingTime()},
        {QStringLiteral("RedPrepareTime"), setup.redPrepareTime()},
        {QStringLiteral("OneArrowShootingTime"), setup.oneArrowShootingTime()},
        {QStringLiteral("EnableRemoteControl"), setup.enableRemoteControl()},
        {QStringLiteral("Password"), setup.password()},
        {QStringLiteral("EnableAdds"), setup.enableAdds()},
        {QStringLiteral("CommercialPath"), setup.commercialPath()},
        {QStringLiteral("EnableMusic"), setup.enableMusic()},
        {QStringLiteral("MusicDirectories"), setup.musicDirectories()},
    };
    if (fileName == SnapshotFileName::Included)
        settings.insert(QStringLiteral("CurrentFileName"), setup.currentFileName());
    return settings;
}
