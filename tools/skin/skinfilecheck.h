#ifndef JORVINT_SKIN_SKINFILECHECK_H
#define JORVINT_SKIN_SKINFILECHECK_H

#include "contrastpair.h"
#include "finding.h"
#include "inidocument.h"
#include "skintable.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <initializer_list>

/// The checks every skin file gets, whichever widget reads it, and the
/// findings of one file: text that is not UTF-8, groups, keys and lines the
/// widget never reads (with the nearest name it knows), integers and colours
/// that do not read as written, and values a widget's rule changes.
class SkinFileCheck
{
public:
    /// What a widget reads from its file, by name.
    struct Names
    {
        QString file; ///< "Options.ini"
        QString otherFile; ///< the other skin file, for misplaced groups
        QString widget; ///< "the menu", "the dialog"
        QList<QPair<QString, QString>> keys; ///< group and key of each row, in reading order
        QStringList groups;
        QStringList otherGroups;
    };

    /// The names of @p table, read by @p widget, beside the other skin file's @p other.
    template<typename Key, typename OtherKey>
    static Names namesOf(const char *widget, const jorvint::SkinTable<Key> &table,
                         const jorvint::SkinTable<OtherKey> &other);

    /// Parses @p bytes, the file that the findings name @p file.
    SkinFileCheck(const QString &file, const QByteArray &bytes, const Names &names);

    /// Text that is not UTF-8: an error, or a warning in a comment.
    void checkEncoding();
    /// Groups, keys and lines the widget never reads, and keys given twice.
    void checkNames();

    /// Reports how the integer (or, with @p flag, switch) @p text of @p row reads:
    /// not a number, text after the number, beyond 32 bits; @p suffix ends the
    /// message. Returns what the text converts to.
    template<typename Rule, typename Target>
    int checkNumber(const jorvint::SkinKey<Rule, Target> &row, const QString &text, bool flag,
                    const QString &suffix = QString())
    {
        return checkNumber(lineOf(row), QLatin1String(row.key), text, flag, suffix);
    }
    /// Reports the colour @p text of @p row when it does not parse.
    template<typename Rule, typename Target>
    void checkColour(const jorvint::SkinKey<Rule, Target> &row, const QString &text)
    {
        checkColour(lineOf(row), QLatin1String(row.key), text);
    }
    /// Reports that @p row's rule turns @p number into @p value, for @p reason.
    template<typename Rule, typename Target>
    void reportRule(const jorvint::SkinKey<Rule, Target> &row, int number, int value,
                    const QString &reason)
    {
        reportRule(lineOf(row), QLatin1String(row.key), number, value, reason);
    }

    /// Reports @p pair when its text falls below the contrast text needs: a
    /// warning, or a note for greyed entries. The finding stands on the text
    /// key's line, else the background key's.
    void checkContrast(const ContrastPair &pair);

    /// The line of the entry that counts for @p group / @p key, 0 when absent.
    int lineOf(const QString &group, const QString &key) const;
    template<typename Rule, typename Target>
    int lineOf(const jorvint::SkinKey<Rule, Target> &row) const
    {
        return lineOf(QLatin1String(row.group), QLatin1String(row.key));
    }
    /// The first of @p lines that is not 0; 0 when all are.
    static int firstLine(std::initializer_list<int> lines);
    /// What the widget reads for @p row: the file's text, or the row's default.
    template<typename Rule, typename Target>
    QString textOf(const jorvint::SkinKey<Rule, Target> &row) const
    {
        return m_document.value(QLatin1String(row.group), QLatin1String(row.key),
                                QLatin1String(row.defaultText));
    }

    void warn(int line, const QString &message) { add(line, Finding::Warning, message); }
    void error(int line, const QString &message) { add(line, Finding::Error, message); }
    void note(int line, const QString &message) { add(line, Finding::Note, message); }
    /// How many findings there are so far.
    qsizetype count() const { return m_findings.size(); }
    /// The findings, in line order.
    QList<Finding> findings() const;

    /// "key = text" as a message shows it, or "key" alone for an empty text.
    static QString keyAndValue(const QString &key, const QString &text);

private:
    static QString baseName(const char *fileName);
    static void addGroup(QStringList &groups, const char *group);
    void add(int line, Finding::Severity severity, const QString &message);
    int checkNumber(int line, const QString &key, const QString &text, bool flag,
                    const QString &suffix);
    void checkColour(int line, const QString &key, const QString &text);
    void reportRule(int line, const QString &key, int number, int value, const QString &reason);
    QString groupAdvice(const QString &group) const;
    QString keyAdvice(const QString &group, const QString &key) const;

    QString m_file;
    QByteArray m_bytes;
    jorvint::IniDocument m_document;
    Names m_names;
    QList<Finding> m_findings;
};

template<typename Key, typename OtherKey>
SkinFileCheck::Names SkinFileCheck::namesOf(const char *widget,
                                            const jorvint::SkinTable<Key> &table,
                                            const jorvint::SkinTable<OtherKey> &other)
{
    Names names;
    names.file = baseName(table.fileName);
    names.otherFile = baseName(other.fileName);
    names.widget = QLatin1String(widget);
    for (const Key &row : table) {
        names.keys.append({QLatin1String(row.group), QLatin1String(row.key)});
        addGroup(names.groups, row.group);
    }
    for (const OtherKey &row : other)
        addGroup(names.otherGroups, row.group);
    return names;
}

#endif
