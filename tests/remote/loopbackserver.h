#pragma once
// The remote control's service for the loopback tests: on a free port of 127.0.0.1, with its
// stopwatch and housekeeping timer in the test's hands.

#include "fakeperiodictimer.h"
#include "fakestopwatch.h"
#include "remoteserver.h"

#include <memory>

inline std::unique_ptr<RemoteServer> loopbackServer(FakeStopWatch *&stopWatch, FakePeriodicTimer *&timer,
                                                    const RemoteLimits &limits = {}, RemoteKeeping keeping = {})
{
    RemoteOptions options;
    options.address = QHostAddress::LocalHost;
    options.port = 0;
    options.limits = limits;
    auto watch = std::make_unique<FakeStopWatch>();
    auto periodic = std::make_unique<FakePeriodicTimer>();
    stopWatch = watch.get();
    timer = periodic.get();
    return std::make_unique<RemoteServer>(options, std::move(watch), std::move(periodic), std::move(keeping));
}
