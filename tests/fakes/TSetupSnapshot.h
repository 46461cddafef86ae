#pragma once
// Every setting of a settings record by property name, so whole records compare in one go
// and a failing comparison names the setting that differs.

#include "uSetupClass.h"

#include <QVariantMap>

enum class TSnapshotFileName { Excluded, Included };

inline QVariantMap SetupSnapshot(const TArcheryTimerSetup &aSetup,
                                 TSnapshotFileName aFileName = TSnapshotFileName::Excluded)
{
    QVariantMap settings{
        {QStringLiteral("TournamentName"), aSetup.TournamentName()},
        {QStringLiteral("EnableWaves"), aSetup.EnableWaves()},
        {QStringLiteral("NumberOfWaves"), aSetup.NumberOfWaves()},
        {QStringLiteral("Waves"), aSetup.Waves()},
        {QStringLiteral("ReorderWavesAfterEnd"), aSetup.ReorderWavesAfterEnd()},
        {QStringLiteral("TotalShootingTime"), aSetup.TotalShootingTime()},
        {QStringLiteral("YellowShootingTime"), aSetup.YellowShootingTime()},
        {QStringLiteral("RedPrepareTime"), aSetup.RedPrepareTime()},
        {QStringLiteral("OneArrowShootingTime"), aSetup.OneArrowShootingTime()},
        {QStringLiteral("EnableRemoteControl"), aSetup.EnableRemoteControl()},
        {QStringLiteral("Password"), aSetup.Password()},
        {QStringLiteral("EnableAdds"), aSetup.EnableAdds()},
        {QStringLiteral("CommercialPath"), aSetup.CommercialPath()},
        {QStringLiteral("EnableMusic"), aSetup.EnableMusic()},
        {QStringLiteral("MusicDirectories"), aSetup.MusicDirectories()},
    };
    if (aFileName == TSnapshotFileName::Included)
        settings.insert(QStringLiteral("CurrentFileName"), aSetup.CurrentFileName());
    return settings;
}
