// Installs the scripted fake sensor library (built beside the tests) as
// config.dat in a folder and reads the calls it has counted.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <dlfcn.h>

namespace fakelib {

inline QString libraryFile(const QString &folder)
{
    return QDir(folder).absoluteFilePath(QStringLiteral("config.dat"));
}

// Calls fn(handle) with the fake at folder loaded; the binding under test, when
// it holds the library, shares that same instance.
template <typename Fn>
inline void withLibrary(const QString &folder, Fn fn)
{
    void *handle = dlopen(QFile::encodeName(libraryFile(folder)).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return;
    fn(handle);
    dlclose(handle);
}

// Number of calls of one kind: init, exit, count, update, select, getname, read.
inline int calls(const QString &folder, const char *kind)
{
    int result = -1;
    withLibrary(folder, [&](void *handle) {
        using CallsFn = int (*)(const char *);
        if (auto fn = reinterpret_cast<CallsFn>(dlsym(handle, "fakesensorlib_calls")))
            result = fn(kind);
    });
    return result;
}

inline void reset(const QString &folder)
{
    withLibrary(folder, [](void *handle) {
        using ResetFn = void (*)();
        if (auto fn = reinterpret_cast<ResetFn>(dlsym(handle, "fakesensorlib_reset")))
            fn();
    });
}

// Writes the script and copies the library built at source into folder as
// config.dat (once: a loaded library file is never overwritten).
inline bool install(const QString &folder, const QString &script,
                    const QString &source = QStringLiteral(FAKESENSORLIB_PATH))
{
    QDir().mkpath(folder);
    QFile file(QDir(folder).absoluteFilePath(QStringLiteral("fakesensorlib.txt")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(script.toUtf8());
    file.close();
    const QString target = libraryFile(folder);
    if (!QFile::exists(target) && !QFile::copy(source, target))
        return false;
    reset(folder);
    return true;
}

} // namespace fakelib
