#ifndef JORVINT_ZCONFIG_P_H
#define JORVINT_ZCONFIG_P_H

#include "inidocument.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

/// What a ZConfig keeps: its file, the file's contents with this store's
/// writes applied, and those writes, in order, for the next flush.
class ZConfigPrivate
{
public:
    struct Change
    {
        QString group;
        QString key;
        QString value;
    };

    QString path; // empty for a name that may not be used
    jorvint::IniDocument document;
    QList<Change> changes;
    QHash<QPair<QString, QString>, qsizetype> changeIndex; // where each group and key is in changes
};

#endif
