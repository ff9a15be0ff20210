#ifndef JORVINT_PHONE_RTLTEXTS_H
#define JORVINT_PHONE_RTLTEXTS_H

#include <QString>

/// The simulator's texts in Arabic and Hebrew, for a phone laid out right to
/// left; a few stay Latin, as a host's brand names and keys do.
namespace RtlTexts {

/// @p text as a right-to-left phone shows it: its Arabic or Hebrew form while
/// the application is laid out right to left, else @p text itself.
QString shown(const QString &text);

} // namespace RtlTexts

#endif
