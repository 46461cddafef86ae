#include "uSetupClass.h"

TArcheryTimerSetup::TArcheryTimerSetup()
{
    fWaves << QStringLiteral("AB") << QStringLiteral("CD");
    FNumberOfWaves = 2;
    FRedPrepareTime = 10;
    FYellowShootingTime = 30;
    FTotalShootingTime = 120;
    FEnableAdds = false;
    FPassword = DefaultPassword();
    fEnableMusic = false;
    FEnableRemoteControl = true;
    FEnableWaves = true;
    FOneArrowShootingTime = 40;
    FReorderWavesAfterEnd = true;
}

QString TArcheryTimerSetup::DefaultPassword() { return QStringLiteral("QuiverZNB472"); }
