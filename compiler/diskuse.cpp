/*
 * Counts the disk blocks held by a path and keeps a running tally of a conversion's scratch
 * against a budget. diskUsage walks a folder tree by descriptor without following links; DiskTally
 * measures the scratch once when made, then adds each new file's allocation and the folder's own
 * growth as files arrive.
 */
#include "compiler/diskuse.h"

#include <QFile>

#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {
qint64 allocated(const struct stat &info)
{
    // st_blocks counts 512-byte units, so a file given 8 blocks holds 4096 bytes whatever its
    // length.
    return qint64(info.st_blocks) * 512;
}

qint64 allocated(const QByteArray &path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 ? allocated(info) : 0;
}

// Everything below the open folder; takes the descriptor over.
qint64 usageBelow(int folderFd)
{
    // On failure the descriptor is closed here, since the caller has handed it over either way.
    DIR *dir = ::fdopendir(folderFd);
    if (!dir) {
        ::close(folderFd);
        return 0;
    }
    qint64 bytes = 0;
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        struct stat info {};
        // Gone since it was listed: it holds nothing now.
        if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        bytes += allocated(info);
        if (S_ISDIR(info.st_mode)) {
            const int child = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child >= 0)
                bytes += usageBelow(child);
        }
    }
    ::closedir(dir);
    return bytes;
}

// The unit the file system allocates in; a file's last one is taken whole.
qint64 allocationBlock(const QByteArray &folder)
{
    struct statvfs info {};
    if (::statvfs(folder.constData(), &info) == 0) {
        if (info.f_frsize > 0)
            return qint64(info.f_frsize);
        if (info.f_bsize > 0)
            return qint64(info.f_bsize);
    }
    // statvfs failing or reporting no size: a 4096-byte block is assumed.
    return 4096;
}
}

qint64 diskUsage(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0)
        return 0;
    qint64 bytes = allocated(info);
    if (S_ISDIR(info.st_mode)) {
        const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0)
            bytes += usageBelow(fd);
    }
    return bytes;
}

// block and folderBytes read folderPath, which is set first because it is declared first.
DiskTally::DiskTally(const QString &scratch, const QString &folder, qint64 budget)
    : folderPath(QFile::encodeName(folder)), budget(budget), block(allocationBlock(folderPath)),
      folderBytes(allocated(folderPath)), used(diskUsage(scratch))
{
}

bool DiskTally::hasRoomFor(qint64 bytes) const
{
    // The file's blocks rounded up, plus one for the folder: with 4096-byte blocks, 5000 bytes
    // take 2 + 1 = 3 blocks, 12288 bytes.
    const qint64 blocks = (bytes + block - 1) / block + 1;
    return used + blocks * block <= budget;
}

bool DiskTally::count(const QString &newFile)
{
    if (!newFile.isEmpty())
        used += allocated(QFile::encodeName(newFile));
    const qint64 now = allocated(folderPath);
    // The folder's growth since the last count; negative when it shrank.
    used += now - folderBytes;
    folderBytes = now;
    return used <= budget;
}
