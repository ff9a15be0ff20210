#ifndef JORVINT_SKIN_MENURULES_H
#define JORVINT_SKIN_MENURULES_H

#include "contrastpair.h"
#include "skinfilecheck.h"

#include <QList>

/// What the options menu makes of its skin file, as the skin checker reports
/// it: the values its rules replace or clamp, and the sizes it cannot show.
namespace MenuRules {

/// The names the menu reads from its file.
SkinFileCheck::Names names();
/// Reports each key of @p file as the menu reads it, then the sizes that
/// leave the screen or break the menu's layout.
void check(SkinFileCheck &file);
/// Each text colour of @p file beside what the menu paints behind it: entries
/// on the menu, the current entry on the cursor bar (pressed or not: the press
/// changes the font, not the bar), greyed entries on both.
QList<ContrastPair> contrastPairs(const SkinFileCheck &file);

} // namespace MenuRules

#endif
