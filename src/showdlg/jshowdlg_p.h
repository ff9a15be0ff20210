#ifndef JORVINT_JSHOWDLG_P_H
#define JORVINT_JSHOWDLG_P_H

#include "jshowdlg.h"

#include "dialogforms.h"
#include "dialogsettings.h"
#include "dialogtextstamps.h"
#include "dialogwidthcache.h"
#include "pointerinput.h"
#include "widgetscreen.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

#include <climits>
#include <cstdint>
#include <memory>

/// What jShowDlg keeps beside the members of its design: the surface its copies
/// land in, its drawing caches, the steps of a show and the pointer's press.
class jShowDlgPrivate : public jorvint::PointerInput::Receiver
{
public:
    /// One Show() in progress.
    class DialogShow;

    explicit jShowDlgPrivate(jShowDlg *dialog);
    ~jShowDlgPrivate();

    static jShowDlgPrivate *get(jShowDlg *dialog) { return dialog->d.get(); }
    static const jShowDlgPrivate *get(const jShowDlg *dialog) { return dialog->d.get(); }

    /// What the accessible interfaces read: the error form (an alert), a
    /// Show() waiting for its answer, the input form's field while that form
    /// is up (else null), and the areas in the dialog's coordinates.
    bool isAlert() const;
    bool isWaiting() const;
    QWidget *inputField() const;
    QString title() const;
    /// The key's label; null when the key does nothing.
    QString softKeyLabel(jorvint::DialogForms::SoftKey key) const;
    bool softKeyPressed(jorvint::DialogForms::SoftKey key) const;
    /// The body lines shown.
    QRect bodyRect() const;
    QRect softKeyRect(jorvint::DialogForms::SoftKey key) const;

    /// Gives the dialog the skin values read from its file.
    void apply(const jorvint::DialogSettings::Values &values);

    /// The slide-in of @p show; false when a handler deleted the dialog during it.
    bool riseFromBottomEdge(DialogShow &show);
    /// Puts the dialog on the bottom edge of its screen or parent, as tall as
    /// its form; the input form's field above the soft keys.
    void placeOnBottomEdge();
    void placeField();
    /// Shows the form set up now again in its place, whole and at once, and
    /// gives the input form's field the focus.
    void showAgain();

    /// The answer of @p key's release: false for the left soft key, true for
    /// the right one; the dialog hides and its wait ends.
    void answer(jorvint::DialogForms::SoftKey key);
    /// F2: a wait ends with false; the dialog, a notice too, hides.
    void dismiss();

    /// The pointer (a mouse, a stylus, a finger) in the dialog's coordinates.
    void pointerPress(const QPoint &pos, Qt::MouseButton button, std::int64_t time) override;
    void pointerMove(const QPoint &pos, std::int64_t time) override;
    void pointerRelease(const QPoint &pos, Qt::MouseButton button, std::int64_t time) override;
    void pointerHidden() override;
    /// A cancelled touch: the soft key it held comes up without answering.
    void pointerCancel() override;
    /// A press on the input form's field: it takes the focus.
    void partPressed() override;
    /// Whether the pointer, not a key, holds @p key down.
    bool pointerHolds(jorvint::DialogForms::SoftKey key) const { return pointerKey == key; }

    /// Ends the pointer's press on its soft key; the key answers when @p answers.
    void endPointerPress(bool answers);

    /// Body lines the form on screen has room for.
    int lineCapacity() const;
    /// Starts the body at its first line and, when the form @p formHeight tall
    /// was cut to the screen, shows only the lines that fit.
    void fitBody(int formHeight);
    /// Scrolls a body that does not fit by @p lines and draws the dialog again.
    void scrollBody(int lines);
    /// Shows the input form's field again after a drawing hid it, unless a
    /// soft key is held or the wait is over; false when it stays hidden.
    bool bringFieldBack();
    /// Marks in the body's colour that more lines lie above or below the ones shown.
    void drawScrollMarks(int shown, int firstTop, int lineStep);

    /// Draws @p text as the painter's drawText() would, through the stamp of @p item.
    void drawTextItem(int item, const QRect &rect, int flags, const QString &text);

    jShowDlg *const q;
    /// The buffer, its pixel ratio (the stamps' too), the slide-in and the copies on screen.
    jorvint::WidgetScreen screen;

    static constexpr int AllLines = INT_MAX;
    /// The body's whole text, as the show gave it (lines holds it wrapped).
    QString body;
    /// The first body line shown, and how many lines may show from there.
    int topLine = 0;
    int lineLimit = AllLines;
    /// The innermost Show() running, or none.
    DialogShow *currentShow = nullptr;
    /// The application quits: every show running ends, the outer ones too.
    bool quitting = false;

    jorvint::PointerInput pointerInput;
    /// The soft key a press of the pointer went down on, until its release.
    jorvint::DialogForms::SoftKey pointerKey = jorvint::DialogForms::SoftKey::None;
    /// A press elsewhere on the dialog, whose drag scrolls the body.
    struct BodyDrag
    {
        bool active = false;
        int startY = 0;
        int startTop = 0; ///< the first body line shown at the press
    };
    BodyDrag bodyDrag;

    /// The body's character widths and the texts drawn, kept while their fonts and texts stay.
    jorvint::DialogWidthCache widths;
    jorvint::DialogTextStamps stamps;
};

#endif
