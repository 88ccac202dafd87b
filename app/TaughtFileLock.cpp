#include "TaughtFileLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>


namespace {

// A change holds the lock for milliseconds; one older than this was left by a program that died.
constexpr int kStaleMs = 10000;
// How long a change waits for another program's.
constexpr int kWaitMs = 5000;

}  // namespace

TTaughtLock taughtFileLock(const std::filesystem::path& file)
{
    const QString name = QFile::decodeName(QByteArray::fromStdString(file.string() + ".lock"));
    const std::string list = file.string();
    return [name, list](const std::function<void()>& work) {
        QDir().mkpath(QFileInfo(name).path());
        QLockFile lock(name);
        lock.setStaleLockTime(kStaleMs);
        if (lock.tryLock(kWaitMs)) {
            work();
            return;
        }
        if (lock.error() == QLockFile::LockFailedError)
            throw ETaughtListBusy("「" + list + "」をほかのプログラムが使っています。少し待ってからもう一度どうぞ。");
        // A folder that cannot hold the lock cannot hold the list either: the
        // work finds that out and says so in its own words.
        work();
    };
}
