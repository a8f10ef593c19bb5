// The named widget of a window under test; a missing one ends the test run,
// since every later step would only fail less clearly.
#pragma once

#include <QWidget>

namespace testsupport {
template <typename T>
T *child(QWidget *window, const char *name)
{
    T *w = window->findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no %s", name);
    return w;
}
}
