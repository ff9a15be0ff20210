#include "rows.h"

#include "zconfig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace Bench {

namespace {

constexpr int KeysPerGroup = 20;
constexpr int WrittenKeys = 64;
constexpr int FlushChanges = 50;

QString groupName(int group)
{
    return QStringLiteral("Group%1").arg(group);
}

QString keyName(int key)
{
    return QStringLiteral("Key%1").arg(key);
}

// An application's settings: groups of twenty keys with a comment between
// them, about @p size bytes in all. Returns the number of groups.
int writeSettings(const QString &path, qsizetype size)
{
    QByteArray bytes;
    int groups = 0;
    while (bytes.size() < size) {
        bytes += "; settings of part " + QByteArray::number(groups) + "\n["
                 + groupName(groups).toUtf8() + "]\n";
        for (int key = 0; key < KeysPerGroup; ++key)
            bytes += keyName(key).toUtf8() + " = value " + QByteArray::number(key * groups) + "\n";
        ++groups;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return 0;
    return groups;
}

// A store open on a settings file of a given size, with writes to
// WrittenKeys keys spread evenly over the whole file.
class OpenStore
{
public:
    OpenStore(const QString &folder, const QString &name, qsizetype size)
        : m_name(name)
        , m_groups(writeSettings(folder + name, size))
        , m_store(std::make_unique<ZConfig>(name))
    { }

    bool valid() const { return m_groups > 0; }

    /// Rewrites the next of the written keys with a new value.
    void write()
    {
        const int step = m_count++;
        const int spread = (step % WrittenKeys) * (m_groups * KeysPerGroup / WrittenKeys);
        m_store->writeEntry(groupName(spread / KeysPerGroup), keyName(spread % KeysPerGroup),
                            QString::number(step));
    }
    /// FlushChanges writes, then the flush that puts them into the file.
    bool writeAndFlush()
    {
        for (int i = 0; i < FlushChanges; ++i)
            write();
        return m_store->flush();
    }
    void open() { ZConfig(m_name).readEntry(groupName(0), keyName(0)); }

private:
    QString m_name;
    int m_groups;
    std::unique_ptr<ZConfig> m_store;
    int m_count = 0;
};

// Points the stores of this row at @p path and back at what the widgets use afterwards.
class RootPathGuard
{
public:
    explicit RootPathGuard(const QString &path) : m_previous(ZConfig::rootPath())
    {
        ZConfig::setRootPath(path);
    }
    ~RootPathGuard() { ZConfig::setRootPath(m_previous); }
    RootPathGuard(const RootPathGuard &) = delete;
    RootPathGuard &operator=(const RootPathGuard &) = delete;

private:
    QString m_previous;
};

} // namespace

Row storeRow(const Runner &runner)
{
    Row row;
    row.number = 9;
    row.name = QStringLiteral("Store");

    // A flush syncs the file to disk; on a RAM disk that is free, so the
    // figures are the store's own work and not the disk's.
    const bool ramDisk = QDir(QStringLiteral("/dev/shm")).exists();
    QTemporaryDir folder(ramDisk ? QStringLiteral("/dev/shm/jorvint-bench-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/jorvint-bench-XXXXXX"));
    if (!folder.isValid()) {
        row.note = QStringLiteral("no folder for the settings files");
        return row;
    }
    const RootPathGuard root(folder.path());
    OpenStore small(folder.path(), QStringLiteral("/Small.ini"), 8 * 1024);
    OpenStore large(folder.path(), QStringLiteral("/Large.ini"), 512 * 1024);
    OpenStore flushSmall(folder.path(), QStringLiteral("/FlushSmall.ini"), 8 * 1024);
    OpenStore flushLarge(folder.path(), QStringLiteral("/FlushLarge.ini"), 512 * 1024);
    if (!small.valid() || !large.valid() || !flushSmall.valid() || !flushLarge.valid()) {
        row.note = QStringLiteral("the settings files could not be written");
        return row;
    }
    bool flushed = true;

    const Measurement measurement = runner.measure(
        QStringLiteral("store"),
        {{QStringLiteral("write-8k"), QStringLiteral("writeEntry, 8 KiB file (64 keys in turn)"),
          [&] { small.write(); }},
         {QStringLiteral("write-512k"),
          QStringLiteral("writeEntry, 512 KiB file (64 keys in turn)"), [&] { large.write(); }},
         {QStringLiteral("flush-8k"), QStringLiteral("50 writes and flush(), 8 KiB file"),
          [&] { flushed = flushSmall.writeAndFlush() && flushed; }},
         {QStringLiteral("flush-512k"), QStringLiteral("50 writes and flush(), 512 KiB file"),
          [&] { flushed = flushLarge.writeAndFlush() && flushed; }},
         {QStringLiteral("open-512k"),
          QStringLiteral("opening a store on 512 KiB: one read and parse"),
          [&] { large.open(); }}});

    row.figures = {timeFigure(measurement, 0), timeFigure(measurement, 1),
                   timeFigure(measurement, 2), timeFigure(measurement, 3),
                   timeFigure(measurement, 4)};
    row.goals = {
        ratioGoal(QStringLiteral("write 512 KiB / 8 KiB"), measurement, 1, 0, Goal::AtMost, 2.0),
        ratioGoal(QStringLiteral("flush 512 KiB / 8 KiB (64 times the file)"), measurement, 3, 2,
                  Goal::AtMost, 80.0)};
    if (!flushed)
        row.note = QStringLiteral("a flush failed while measured");
    else
        row.note = ramDisk ? QStringLiteral("files on a RAM disk, so a flush's sync costs nothing")
                           : QStringLiteral("files on disk: a flush's sync is in the figures");
    return row;
}

} // namespace Bench
