// The mixer of the signal sounds, PCM in and PCM out: a replay starts its sound over,
// different sounds add up, silence in between.
#include "signalmixer.h"

#include <QTest>

using Samples = QList<qint16>;

namespace {

QStringList steps(std::initializer_list<const char *> aSteps)
{
    // Turns the literals of a data row into the QStringList that the script column holds, in the
    // order they are to run.
    QStringList steps;
    for (const char *step : aSteps)
        steps << QString::fromLatin1(step);
    return steps;
}

} // namespace

class TestSignalMixer : public QObject {
    Q_OBJECT
private slots:
    void mixes_data();
    void mixes();
    void framesCarryEveryChannel();
    void newSoundStopsTheOldOne();
};

void TestSignalMixer::mixes_data()
{
    // Sounds 0 and 1 of the mixer; the script plays ("p0") and pulls frames ("m4").
    QTest::addColumn<Samples>("sound0");
    QTest::addColumn<Samples>("sound1");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<Samples>("expected");

    const Samples ramp{1, 2, 3, 4, 5, 6};
    const Samples tens{10, 20, 30};
    QTest::newRow("silence before any play") << ramp << tens << steps({"m3"}) << Samples{0, 0, 0};
    QTest::newRow("a sound from its beginning, then silence")
        << ramp << tens << steps({"p0", "m4", "m4"}) << Samples{1, 2, 3, 4, 5, 6, 0, 0};
    // The second p0 comes after 1, 2, 3 were pulled; without the restart the next samples would be
    // 4, 5, 6, 0.
    QTest::newRow("replayed while it sounds: starts over")
        << ramp << tens << steps({"p0", "m3", "p0", "m4"}) << Samples{1, 2, 3, 1, 2, 3, 4};
    QTest::newRow("played twice between two pulls: once, from its beginning")
        << ramp << tens << steps({"p0", "p0", "m3"}) << Samples{1, 2, 3};
    QTest::newRow("replayed after it ended")
        << ramp << tens << steps({"p0", "m7", "p0", "m2"}) << Samples{1, 2, 3, 4, 5, 6, 0, 1, 2};
    // Sound 0 has two samples behind it when sound 1 joins: 3+10, 4+20, 5+30, then 6 alone and
    // silence.
    QTest::newRow("another sound joins: both sound")
        << ramp << tens << steps({"p0", "m2", "p1", "m5"}) << Samples{1, 2, 13, 24, 35, 6, 0};
    // After 1+10 and 2+20 only sound 0 goes back: 1+30 gives 31, then sound 1 has ended and 2 is
    // left.
    QTest::newRow("replaying one leaves the other going")
        << ramp << tens << steps({"p0", "p1", "m2", "p0", "m2"}) << Samples{11, 22, 31, 2};
    // 30000 + 30000 is 60000, beyond the 32767 a qint16 holds; wrapped it would come out as -5536.
    QTest::newRow("loud sounds together clip, never wrap")
        << Samples{30000, -30000} << Samples{30000, -30000} << steps({"p0", "p1", "m2"}) << Samples{32767, -32768};
    QTest::newRow("an empty sound is silent") << Samples{} << tens << steps({"p0", "m2"}) << Samples{0, 0};
    QTest::newRow("a sound that does not exist is silent")
        << ramp << tens << steps({"p3", "p-1", "m2"}) << Samples{0, 0};
}

void TestSignalMixer::mixes()
{
    QFETCH(Samples, sound0);
    QFETCH(Samples, sound1);
    QFETCH(QStringList, script);
    SignalMixer mixer;
    mixer.setSound(0, sound0);
    mixer.setSound(1, sound1);
    Samples out;
    for (const QString &step : script) {
        // The number after the letter is a sound for p and a frame count for m; "p-1" gives -1.
        const int n = step.mid(1).toInt();
        if (step.startsWith(u'p')) {
            mixer.play(n);
        } else {
            // Filled with a value no row expects, so a mix that skips silent frames or adds to
            // what the buffer holds is noticed.
            Samples pulled(n, qint16(-999));
            mixer.mix(pulled.data(), n);
            out += pulled;
        }
    }
    QTEST(out, "expected");
}

void TestSignalMixer::framesCarryEveryChannel()
{
    // The buffer counts samples and mix() counts frames: 3 frames of 2 channels fill 6 samples,
    // each mono sample written twice.
    SignalMixer mixer(2);
    mixer.setSound(2, {7, 8});
    mixer.play(2);
    Samples out(6);
    mixer.mix(out.data(), 3);
    QCOMPARE(out, Samples({7, 7, 8, 8, 0, 0}));
}

void TestSignalMixer::newSoundStopsTheOldOne()
{
    SignalMixer mixer;
    mixer.setSound(0, {1, 2, 3, 4});
    QVERIFY(mixer.hasSound(0));
    mixer.play(0);
    Samples out(2);
    mixer.mix(out.data(), 2);
    // The buffer still holds 1, 2 from the first pull, so the zeros below show that neither 3, 4
    // nor the new 9s sound without another play().
    mixer.setSound(0, {9, 9, 9, 9});
    mixer.mix(out.data(), 2);
    QCOMPARE(out, Samples({0, 0}));
    // Setting an empty list takes the sound away again.
    mixer.setSound(0, {});
    QVERIFY(!mixer.hasSound(0));
}

QTEST_GUILESS_MAIN(TestSignalMixer)
#include "tst_signalmixer.moc"
