// The mixer of the signal sounds, PCM in and PCM out: a replay starts its sound over,
// different sounds add up, silence in between; any stretch of frames renders the same again.
#include "signalmixer.h"

#include <QTest>

using Samples = QList<qint16>;

namespace {

// Lets a row list its script as plain string literals; the result has to be a QStringList, because
// Qt Test checks each value streamed into a row against its column's type.
QStringList steps(std::initializer_list<const char *> names)
{
    QStringList steps;
    for (const char *step : names)
        steps << QString::fromLatin1(step);
    return steps;
}

} // namespace

// Every test function builds its own mixer, so no position, request or sound carries over from one
// row or test to the next.
class TestSignalMixer : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this with mixes() by the _data suffix: it runs first, then mixes() runs once
    // for each row.
    void mixes_data();
    void mixes();
    void framesCarryEveryChannel();
    void newSoundStopsTheOldOne();
};

void TestSignalMixer::mixes_data()
{
    // Sounds 0 and 1 of the mixer; the script plays ("p0") and pulls frames as a sound card does
    // ("m4"), or starts what was asked for at a frame ("s5") and renders a stretch ("r3:4",
    // 4 frames from frame 3) as an output with a long queue does.
    QTest::addColumn<Samples>("sound0");
    QTest::addColumn<Samples>("sound1");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<Samples>("expected");

    const Samples ramp{1, 2, 3, 4, 5, 6};
    const Samples tens{10, 20, 30};
    QTest::newRow("silence before any play") << ramp << tens << steps({"m3"}) << Samples{0, 0, 0};
    QTest::newRow("a sound from its beginning, then silence")
        << ramp << tens << steps({"p0", "m4", "m4"}) << Samples{1, 2, 3, 4, 5, 6, 0, 0};
    QTest::newRow("replayed while it sounds: starts over")
        << ramp << tens << steps({"p0", "m3", "p0", "m4"}) << Samples{1, 2, 3, 1, 2, 3, 4};
    QTest::newRow("played twice between two pulls: once, from its beginning")
        << ramp << tens << steps({"p0", "p0", "m3"}) << Samples{1, 2, 3};
    QTest::newRow("replayed after it ended")
        << ramp << tens << steps({"p0", "m7", "p0", "m2"}) << Samples{1, 2, 3, 4, 5, 6, 0, 1, 2};
    // Two frames of the ramp are gone when the tens join, so the pull of five gives 3+10, 4+20,
    // 5+30, then 6 alone and silence.
    QTest::newRow("another sound joins: both sound")
        << ramp << tens << steps({"p0", "m2", "p1", "m5"}) << Samples{1, 2, 13, 24, 35, 6, 0};
    QTest::newRow("replaying one leaves the other going")
        << ramp << tens << steps({"p0", "p1", "m2", "p0", "m2"}) << Samples{11, 22, 31, 2};
    // The sums are 60000 and -60000, outside qint16; wrapping would turn them into -5536 and 5536.
    QTest::newRow("loud sounds together clip, never wrap")
        << Samples{30000, -30000} << Samples{30000, -30000} << steps({"p0", "p1", "m2"}) << Samples{32767, -32768};
    QTest::newRow("an empty sound is silent") << Samples{} << tens << steps({"p0", "m2"}) << Samples{0, 0};
    // Covers an index past the sounds set here and a negative one; both plays must leave the
    // output at zero.
    QTest::newRow("a sound that does not exist is silent")
        << ramp << tens << steps({"p3", "p-1", "m2"}) << Samples{0, 0};

    QTest::newRow("a stretch rendered again is the same")
        << ramp << tens << steps({"p0", "s2", "r0:6", "r0:6"}) << Samples{0, 0, 1, 2, 3, 4, 0, 0, 1, 2, 3, 4};
    QTest::newRow("stretches in any order")
        << ramp << tens << steps({"p0", "s0", "r4:3", "r0:2"}) << Samples{5, 6, 0, 1, 2};
    QTest::newRow("a signal started ahead overwrites silence already rendered")
        << ramp << tens << steps({"r0:4", "p0", "s2", "r2:4"}) << Samples{0, 0, 0, 0, 1, 2, 3, 4};
    QTest::newRow("a replay restarts from its frame on, the frames before keep the first play")
        << ramp << tens << steps({"p0", "s0", "r0:2", "p0", "s3", "r0:7"}) << Samples{1, 2, 1, 2, 3, 1, 2, 3, 4};
    // Had the start at frame 5 survived, frames 5 and 6 would begin the ramp again instead of
    // carrying 3 and 4.
    QTest::newRow("a replay started before the last start replaces it")
        << ramp << tens << steps({"p0", "s5", "p0", "s3", "r3:4"}) << Samples{1, 2, 3, 4};
    // After the ramp restarts at frame 4, frames 2 and 3 still hold 3+10 and 4+20, while frame 4
    // becomes 1+30.
    QTest::newRow("different signals started apart mix independently")
        << ramp << tens << steps({"p0", "s0", "p1", "s2", "r0:6", "p0", "s4", "r2:3"})
        << Samples{1, 2, 13, 24, 35, 6, 13, 24, 31};
    QTest::newRow("asked twice before a start: starts once")
        << ramp << tens << steps({"p1", "p1", "s1", "r0:5"}) << Samples{0, 10, 20, 30, 0};
    // The ramp began at frame 0, so frame 3 holds its fourth sample; a restart there would give 1,
    // 2.
    QTest::newRow("nothing asked for: a start leaves what sounds going")
        << ramp << tens << steps({"p0", "m1", "s3", "r3:2"}) << Samples{1, 4, 5};
    QTest::newRow("pulling carries on after the last frame rendered")
        << ramp << tens << steps({"r0:4", "p0", "m2"}) << Samples{0, 0, 0, 0, 1, 2};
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
        // The number between the letter and any colon: 3 for "r3:4", -1 for "p-1". It is a sound,
        // a frame or a frame count, depending on the letter.
        const int n = step.mid(1).section(u':', 0, 0).toInt();
        if (step.startsWith(u'p')) {
            mixer.play(n);
        } else if (step.startsWith(u's')) {
            mixer.startRequests(n);
        } else if (step.startsWith(u'r')) {
            const int frames = step.section(u':', 1).toInt();
            // Prefilled with a value no row expects, so a frame the mixer leaves unwritten fails
            // the comparison; silence has to be written as zeros.
            Samples rendered(frames, qint16(-999));
            mixer.render(rendered.data(), n, frames);
            out += rendered;
        } else {
            Samples pulled(n, qint16(-999));
            mixer.mix(pulled.data(), n);
            out += pulled;
        }
    }
    // All stretches are compared as one list, in script order rather than frame order.
    QTEST(out, "expected");
}

void TestSignalMixer::framesCarryEveryChannel()
{
    SignalMixer mixer(2);
    mixer.setSound(2, {7, 8});
    mixer.play(2);
    // Three frames of two channels need six samples, while mix() is given the count in frames.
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
    // Replaced after two of four samples. The buffer still holds 1, 2, so the zeros expected next
    // must come from the mixer: neither the old sound's rest nor the new sound may be heard
    // without another play.
    mixer.setSound(0, {9, 9, 9, 9});
    mixer.mix(out.data(), 2);
    QCOMPARE(out, Samples({0, 0}));
    mixer.setSound(0, {});
    QVERIFY(!mixer.hasSound(0));
}

// Runs without a GUI application; the moc file is included below because the Q_OBJECT class is
// declared in this source file.
QTEST_GUILESS_MAIN(TestSignalMixer)
#include "tst_signalmixer.moc"
