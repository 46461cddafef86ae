#pragma once
// Drives a modal window from inside its own event loop: aStep runs on the modal window of
// type T as soon as it is open.

#include <QApplication>
#include <QTimer>

#include <functional>

template <typename T> void whenModal(std::function<void(T *)> aStep, int aTriesLeft = 500)
{
    QTimer::singleShot(2, [aStep, aTriesLeft] {
        if (auto *window = qobject_cast<T *>(QApplication::activeModalWidget()))
            aStep(window);
        else if (aTriesLeft > 0)
            whenModal<T>(aStep, aTriesLeft - 1);
        else
            qFatal("no modal window came up");
    });
}
