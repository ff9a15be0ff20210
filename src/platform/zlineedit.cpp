/*
 * A line edit that leaves a few keys to its parent and scales its font. The press and release
 * handlers both ignore those keys, and Qt passes an ignored key event on to the parent widget.
 */
#include "zlineedit.h"

#include "keymap.h"

#include <QApplication>
#include <QKeyEvent>

#include <cmath>

namespace {

// Keys the dialog answers to; the field must leave them to its parent.
bool isDialogKey(int legacyKey)
{
    return legacyKey == LegacyKey::F2 || legacyKey == LegacyKey::F9 || legacyKey == LegacyKey::F11;
}

} // namespace

ZLineEdit::ZLineEdit(QWidget *parent, const char *name, int clsId)
    : QLineEdit(parent), m_classId(clsId)
{
    setObjectName(QString::fromLatin1(name));
}

void ZLineEdit::setInsertionMethod(int method)
{
    m_insertionMethod = method;
}

void ZLineEdit::setTitle(const QString &title)
{
    m_title = title;
}

void ZLineEdit::setFontScale(float scale)
{
    // Written as a negation so that NaN, which fails every comparison, also becomes 1.
    if (!(scale > 0.0f))
        scale = 1.0f;
    m_fontScale = std::fmin(scale, 8.0f);
    // Starts from the application font, not the current one, so calls do not multiply: 2 and then
    // 3 gives 3 times the size, not 6.
    QFont scaled = QApplication::font();
    // pointSizeF() is -1 for a font sized in pixels; then the pixel size is scaled, and kept at 1
    // or more.
    if (scaled.pointSizeF() > 0)
        scaled.setPointSizeF(scaled.pointSizeF() * m_fontScale);
    else
        scaled.setPixelSize(qMax(1, qRound(scaled.pixelSize() * m_fontScale)));
    setFont(scaled);
}

void ZLineEdit::setEditText(const QString &text)
{
    setText(text);
}

void ZLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (isDialogKey(LegacyKey::of(event))) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ZLineEdit::keyReleaseEvent(QKeyEvent *event)
{
    // QLineEdit accepts every release; the dialog's soft keys answer on release.
    if (isDialogKey(LegacyKey::of(event))) {
        event->ignore();
        return;
    }
    QLineEdit::keyReleaseEvent(event);
}
