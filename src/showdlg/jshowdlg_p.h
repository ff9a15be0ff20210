#ifndef JORVINT_JSHOWDLG_P_H
#define JORVINT_JSHOWDLG_P_H

#include "dialogforms.h"
#include "screensurface.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <climits>
#include <memory>
#include <vector>

class QEventLoop;
class jShowDlg;

/// What jShowDlg keeps beside the members of its design: the surface its copies
/// land in, its drawing caches, the steps of a show and the pointer's press.
class jShowDlgPrivate
{
public:
    /// What one Show() shows and how far it has come.
    struct ShowState
    {
        QString title;
        QStringList lines;
        QString leftSoftKey;
        QString rightSoftKey;
        bool hasLineEdit = false;
        bool errorTitle = false;
        bool running = false;
        bool result = false;
        bool visible = false;
        int dlgHeight = 0;
        int lineHeight = 0;
        int topLine = 0;
        int lineLimit = 0;
        QString editText;
        int cursorPosition = 0;
    };

    /// One Show() in progress. A nested Show() of the same dialog keeps the state
    /// of the one it interrupts here, for that one to put back once it returns.
    struct ShowFrame
    {
        ShowFrame *outer = nullptr;
        bool interrupted = false;
        ShowState saved;
        /// The wait's loop while it runs, and whether the dialog itself ended it.
        QEventLoop *loop = nullptr;
        bool woken = false;
    };

    explicit jShowDlgPrivate(jShowDlg *dialog);
    ~jShowDlgPrivate();

    static jShowDlgPrivate *get(jShowDlg *dialog);
    static const jShowDlgPrivate *get(const jShowDlg *dialog);

    /// What a screen reader is told of the dialog as it stands.
    struct ReaderView
    {
        QString title;
        bool alert = false; ///< the error form
        bool running = false; ///< a Show() waits for its answer
        QWidget *field = nullptr; ///< the input form's field, else none
        QString leftSoftKey;
        QString rightSoftKey;
        bool leftPressed = false;
        bool rightPressed = false;
        QRect body; ///< the body lines on screen
        QRect leftKey;
        QRect rightKey;
    };
    ReaderView readerView() const;

    /// Makes @p frame the current show; the one it interrupts keeps its state.
    void enterShow(ShowFrame &frame);
    /// The presentation and the wait of both forms; false when the dialog was
    /// deleted meanwhile, else the answer.
    bool presentAndWait(bool inputForm, ShowFrame &frame);
    void placeOnBottomEdge();
    void placeField();
    /// The slide-in; false when a handler deleted the dialog during it.
    bool riseFromBottomEdge(const QPointer<jShowDlg> &alive, ShowFrame &frame);
    /// False when a handler deleted the dialog during the wait.
    bool waitForAnswer(const QPointer<jShowDlg> &alive, ShowFrame &frame);
    /// Ends the current wait's loop: its show was answered, or a nested one returned.
    static void wake(ShowFrame *frame);
    /// Hides the dialog and ends its wait with false: the application quits.
    void endForQuit();
    ShowState state() const;
    /// Puts back what a nested Show() replaced and, unless it was answered
    /// already or the application quits, draws the dialog again, whole and at once.
    void resume(ShowFrame &frame);
    /// The refresh that follows focus-in; during a paced slide it is left to
    /// the slide's last copy, which it would otherwise overtake.
    void refreshAfterFocusIn();
    /// Makes the buffer again at the device pixel ratio the dialog has now,
    /// when it changed; true when it did. The buffer is blank then.
    bool adoptPixelRatio();
    /// The same at @p wanted, which tests set directly.
    bool adoptPixelRatio(qreal wanted);

    /// The answer of @p key's release: false for the left soft key, true for
    /// the right one; the dialog hides and its wait ends.
    void answer(jorvint::DialogForms::SoftKey key);
    /// F2: a wait ends with false; the dialog, a notice too, hides.
    void dismiss();

    /// The pointer (a mouse, a stylus, a finger) in the dialog's coordinates.
    void pointerPress(const QPoint &pos, Qt::MouseButton button);
    void pointerMove(const QPoint &pos);
    void pointerRelease(const QPoint &pos, Qt::MouseButton button);
    /// A press on the input form's field: it takes the focus.
    void fieldPressed();
    /// Whether the pointer, not a key, holds @p key down.
    bool pointerHolds(jorvint::DialogForms::SoftKey key) const { return pointerKey == key; }

    /// Body lines the form on screen has room for.
    int lineCapacity() const;
    /// Starts the body at its first line and, when the form @p formHeight tall
    /// was cut to the screen, shows only the lines that fit.
    void fitBody(int formHeight);
    /// Scrolls a body that does not fit by @p lines and draws the dialog again.
    void scrollBody(int lines);
    /// Marks in the body's colour that more lines lie above or below the ones shown.
    void drawScrollMarks(int shown, int firstTop, int lineStep);

    void drawBox(const QRect &rect);
    /// A box the painter outlines itself, at a ratio above 1: drawn at 1 and
    /// enlarged, so that it covers the logical pixels it covers at 1.
    void drawEnlargedBox(const QRect &rect);
    void drawTextItem(int item, const QRect &rect, int flags, const QString &text);
    /// Forgets the measured widths unless they were measured in @p font.
    void measureIn(const QFont &font);

    // A text drawn once into an image of its own and blended from there on every
    // paint: laying a text out costs many times more than blending its glyphs.
    struct TextStamp
    {
        QString text;
        QFont font;
        QColor colour;
        QRect rect;
        int flags = 0;
        bool valid = false;
        QImage image; // at the dialog's device pixel ratio
        QPointF origin;

        bool holds(const QRect &r, int f, const QString &t, const QFont &fn, const QColor &c) const
        {
            return valid && rect == r && flags == f && colour == c && text == t && font == fn;
        }
    };

    jShowDlg *const q;
    jorvint::ScreenSurface surface;
    /// The device pixel ratio the buffer and the stamps are made at.
    qreal ratio = 1;
    /// Milliseconds the slide-in is spread over ("SlideDuration"); 0 for back to back.
    int slideDuration = 0;
    bool pacedSlide = false;

    static constexpr int AllLines = INT_MAX;
    /// The first body line shown, and how many lines may show from there.
    int topLine = 0;
    int lineLimit = AllLines;
    /// The innermost Show() running, or none.
    ShowFrame *currentShow = nullptr;
    /// The application quits: every show running ends, the outer ones too.
    bool quitting = false;

    class PointerInput;
    std::unique_ptr<PointerInput> pointerInput;
    /// The soft key a press of the pointer went down on, until its release.
    jorvint::DialogForms::SoftKey pointerKey = jorvint::DialogForms::SoftKey::None;

    // Character widths and rendered texts, kept while their fonts and texts stay.
    QFont widthFont;
    int widths[256];
    std::vector<TextStamp> stamps;
};

#endif
