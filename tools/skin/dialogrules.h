#ifndef JORVINT_SKIN_DIALOGRULES_H
#define JORVINT_SKIN_DIALOGRULES_H

#include "contrastpair.h"
#include "skinfilecheck.h"

#include <QList>

/// What the message dialog makes of its skin file, as the skin checker
/// reports it: the values its rules clamp, and the sizes it cannot show.
namespace DialogRules {

/// The names the dialog reads from its file.
SkinFileCheck::Names names();
/// Reports each key of @p file as the dialog reads it, then the sizes that
/// leave the screen or break the dialog's forms.
void check(SkinFileCheck &file);
/// Each text colour of @p file beside what the dialog paints behind it: the
/// title and the error title on the title bar, the body on the dialog, the
/// soft-key labels on their boxes at rest and pressed.
QList<ContrastPair> contrastPairs(const SkinFileCheck &file);

} // namespace DialogRules

#endif
