// Arbitrary bytes as a settings file: every key of both skins reads, one write
// goes through flush(), and the file that results keeps every other line.
//
// Input: the settings file, followed by a trailer read from the end: the last
// byte picks the key to write, the byte before it the length of the value,
// which comes just before that (UTF-8, where a surrogate encoded on its own
// stands for itself).

#include "dialogsettings.h"
#include "menusettings.h"
#include "zconfig.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace jorvint;

namespace {

// Names that no skin uses, to reach the edges of the line syntax.
struct OddKey
{
    const char *group;
    const char *key;
    const char *defaultText;
};
const OddKey OddKeys[] = {
    {"", "Width", "0"},          {"Setting", "", "x"},       {"Setting", "a=b", "x"},
    {"[Setting]", "Width", "x"}, {"Setting", ";Width", "x"}, {"Sett\nng", "Width", "x"},
};
constexpr int OddKeyCount = int(sizeof(OddKeys) / sizeof(OddKeys[0]));

const SkinTable<MenuSettings::Entry> MenuKeys = MenuSettings::table();
const SkinTable<DialogSettings::Entry> DialogKeys = DialogSettings::table();
// Every key of the menu's skin, then every key of the dialog's, then the odd
// ones: the order that an input's last byte picks from.
const int KeyCount = MenuKeys.count + DialogKeys.count + OddKeyCount;

// @p use applied to key number @p i, a row of either table or an odd one.
template<typename Use>
QString withKey(int i, Use use)
{
    if (i < MenuKeys.count)
        return use(MenuKeys[i]);
    i -= MenuKeys.count;
    if (i < DialogKeys.count)
        return use(DialogKeys[i]);
    return use(OddKeys[i - DialogKeys.count]);
}

[[noreturn]] void fail(const char *what, const QString &detail = QString())
{
    std::fprintf(stderr, "fuzz_config: %s %s\n", what, detail.toUtf8().constData());
    std::abort();
}

QString groupOf(int i)
{
    return withKey(i, [](const auto &row) { return QString::fromUtf8(row.group); });
}

QString keyOf(int i)
{
    return withKey(i, [](const auto &row) { return QString::fromUtf8(row.key); });
}

QString defaultOf(int i)
{
    return withKey(i, [](const auto &row) { return QString::fromUtf8(row.defaultText); });
}

QList<QString> readAll(const ZConfig &config)
{
    QList<QString> values;
    for (int i = 0; i < KeyCount; ++i) {
        const QString value = config.readEntry(groupOf(i), keyOf(i), defaultOf(i));
        if (value.isNull())
            fail("null value for", keyOf(i));
        values.append(value);
    }
    return values;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

QByteArray trimmedBlanks(const QByteArray &bytes)
{
    int begin = 0;
    int end = int(bytes.size());
    while (begin < end && isBlank(bytes.at(begin)))
        ++begin;
    while (end > begin && isBlank(bytes.at(end - 1)))
        --end;
    return bytes.mid(begin, end - begin);
}

// Whether the store's @p stored text is @p written with the blanks around it
// trimmed. Compared as text: the bytes of a lone surrogate read as '?'.
bool sameValue(const QString &stored, const QString &written)
{
    const auto blank = [](QChar c) { return c.unicode() < 0x80 && isBlank(char(c.unicode())); };
    int begin = 0;
    int end = int(written.size());
    while (begin < end && blank(written.at(begin)))
        ++begin;
    while (end > begin && blank(written.at(end - 1)))
        --end;
    return stored == written.mid(begin, end - begin);
}

// @p bytes as UTF-8, except that a surrogate encoded on its own (ED A0..BF
// 80..BF, which UTF-8 does not allow) gives that surrogate, so that a value
// can hold what no file can.
QString valueText(const QByteArray &bytes)
{
    const auto at = [&](int i) { return std::uint8_t(bytes.at(i)); };
    QString text;
    int start = 0;
    for (int i = 0; i + 2 < bytes.size(); ++i) {
        if (at(i) == 0xED && at(i + 1) >= 0xA0 && at(i + 1) <= 0xBF && at(i + 2) >= 0x80
            && at(i + 2) <= 0xBF) {
            text += QString::fromUtf8(bytes.mid(start, i - start));
            text += QChar(0xD000 | ((at(i + 1) & 0x3F) << 6) | (at(i + 2) & 0x3F));
            i += 2;
            start = i + 1;
        }
    }
    return text + QString::fromUtf8(bytes.mid(start));
}

// The output must be the input with either one line changed (the written
// key's line, with the text up to its '=' kept) or a few lines inserted in
// one place (a new key, or a new group with its key), nothing else.
void checkOnlyTheWrittenLineChanged(const QByteArray &before, const QByteArray &after,
                                    const QByteArray &value)
{
    // The BOM belongs to the file, not to its first line: a line added at the
    // top goes after it.
    const QByteArray bom("\xEF\xBB\xBF");
    const bool bothBom = before.startsWith(bom) && after.startsWith(bom);
    const QList<QByteArray> old = (bothBom ? before.mid(3) : before).split('\n');
    const QList<QByteArray> now = (bothBom ? after.mid(3) : after).split('\n');
    // A last line without a line ending gets the file's ending ("\r\n" too)
    // when a line is added after it; its text stays.
    const bool openLastLine = !before.isEmpty() && !before.endsWith('\n');
    const auto same = [&](int oldIndex, int nowIndex) {
        const QByteArray &was = old.at(oldIndex);
        const QByteArray &is = now.at(nowIndex);
        return is == was || (openLastLine && oldIndex == old.size() - 1 && is == was + '\r');
    };
    int prefix = 0;
    while (prefix < old.size() && prefix < now.size() && same(prefix, prefix))
        ++prefix;
    int suffix = 0;
    while (suffix < old.size() - prefix && suffix < now.size() - prefix
           && same(int(old.size()) - 1 - suffix, int(now.size()) - 1 - suffix))
        ++suffix;
    const int removed = int(old.size()) - prefix - suffix;
    const int added = int(now.size()) - prefix - suffix;

    if (removed == 1 && added == 1) {
        const QByteArray &was = old.at(prefix);
        const QByteArray &is = now.at(prefix);
        const int equals = int(was.indexOf('='));
        if (equals < 0 || is.left(equals + 1) != was.left(equals + 1))
            fail("a line other than the value changed:", QString::fromUtf8(is.left(200)));
        if (!trimmedBlanks(is.mid(equals + 1)).startsWith(value))
            fail("the changed line lacks the value:", QString::fromUtf8(is.left(200)));
        return;
    }
    if (removed != 0 || added < 1 || added > 3)
        fail("more than the written line changed",
             QStringLiteral("(removed %1, added %2 lines)").arg(removed).arg(added));
    bool found = false;
    for (int i = prefix; i < prefix + added; ++i)
        found = found || now.at(i).contains(value);
    if (!found)
        fail("the inserted lines lack the value");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static int argc = 1;
    static char name[] = "fuzz_config";
    static char *argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
    static QTemporaryDir root;
    if (!root.isValid())
        fail("no temporary folder");
    ZConfig::setRootPath(root.path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > std::size_t(ZConfig::MaxFileSize))
        return -1;
    QByteArray input(reinterpret_cast<const char *>(data), int(size));
    int keyIndex = KeyCount - 1;
    QByteArray valueBytes("1");
    if (input.size() >= 2) {
        keyIndex = std::uint8_t(input.at(input.size() - 1)) % KeyCount;
        const int length =
            qMin(std::uint8_t(input.at(input.size() - 2)) % 24, int(input.size()) - 2);
        valueBytes = input.mid(input.size() - 2 - length, length);
        input.chop(2 + length);
    }
    const QString value = valueText(valueBytes);

    const QString name = QLatin1String(MenuKeys.fileName);
    const QString path = ZConfig::rootPath() + name;
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(input) != input.size())
            fail("cannot write the input file");
    }

    QList<QString> valuesBefore;
    bool accepted = false;
    {
        ZConfig config(name, true);
        valuesBefore = readAll(config);
        // A null default tells an absent key: a present value is never null.
        const QString before = config.readEntry(groupOf(keyIndex), keyOf(keyIndex), QString());
        config.writeEntry(groupOf(keyIndex), keyOf(keyIndex), value);
        const QString now = config.readEntry(groupOf(keyIndex), keyOf(keyIndex), QString());
        accepted = !now.isNull() && (now != before || sameValue(now, value));
        if (accepted && !sameValue(now, value))
            fail("the store gives another value than was written:", now);
        if (!config.flush())
            fail("flush failed on a plain file");
        // A store whose changes are flushed has nothing left to write.
    }

    QByteArray output;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            fail("the settings file is gone");
        output = file.readAll();
    }
    if (!accepted) {
        if (output != input)
            fail("a write that was refused changed the file");
        return 0;
    }

    const ZConfig reread(name, true);
    const QList<QString> valuesAfter = readAll(reread);
    const QByteArray written = trimmedBlanks(value.toUtf8());
    if (!sameValue(valuesAfter.at(keyIndex), value))
        fail("the written value does not come back:", valuesAfter.at(keyIndex));
    for (int i = 0; i < KeyCount; ++i) {
        if (i == keyIndex || valuesAfter.at(i) == valuesBefore.at(i))
            continue;
        // Reading the same group and key under another list entry.
        if (groupOf(i) == groupOf(keyIndex) && keyOf(i) == keyOf(keyIndex))
            continue;
        fail("a key that was not written changed:", keyOf(i));
    }
    if (output != input)
        checkOnlyTheWrittenLineChanged(input, output, written);
    return 0;
}
