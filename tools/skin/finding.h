#ifndef JORVINT_SKIN_FINDING_H
#define JORVINT_SKIN_FINDING_H

#include <QString>

/// One thing a skin file holds that the widgets will replace, clamp or ignore,
/// or draw hard to read.
struct Finding
{
    /// A note is information only: it never fails a check, strict or not.
    enum Severity { Warning, Error, Note };

    QString file;
    int line = 0; ///< 1-based; 0 for the file as a whole
    Severity severity = Warning;
    QString message;

    /// "FILE:LINE: warning: message", or "FILE: error: message" without a line;
    /// "note" for a note.
    QString toString() const;
    bool operator==(const Finding &other) const;
};

#endif
