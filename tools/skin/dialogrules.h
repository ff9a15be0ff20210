#ifndef JORVINT_SKIN_DIALOGRULES_H
#define JORVINT_SKIN_DIALOGRULES_H

#include "skinfilecheck.h"

/// What the message dialog makes of its skin file, as the skin checker
/// reports it: the values its rules clamp, and the sizes it cannot show.
namespace DialogRules {

/// The names the dialog reads from its file.
SkinFileCheck::Names names();
/// Reports each key of @p file as the dialog reads it, then the sizes that
/// leave the screen or break the dialog's forms.
void check(SkinFileCheck &file);

} // namespace DialogRules

#endif
