/*
 * Turns a finding into the line of text that the checker prints, and compares two findings field
 * by field.
 */
#include "finding.h"

QString Finding::toString() const
{
    const QString kind = severity == Error  ? QStringLiteral("error")
                         : severity == Note ? QStringLiteral("note")
                                            : QStringLiteral("warning");
    // The message goes in last, so a %1 inside it is left alone.
    if (line > 0)
        return QStringLiteral("%1:%2: %3: %4").arg(file).arg(line).arg(kind, message);
    return QStringLiteral("%1: %2: %3").arg(file, kind, message);
}

bool Finding::operator==(const Finding &other) const
{
    return file == other.file && line == other.line && severity == other.severity
           && message == other.message;
}
