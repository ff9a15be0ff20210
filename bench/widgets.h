#ifndef JORVINT_BENCH_WIDGETS_H
#define JORVINT_BENCH_WIDGETS_H

#include "jshowdlg.h"
#include "menuprobe.h"
#include "screensurface.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

namespace Bench {

/// Reads the skin into @p menu and adds the ten entries of menuCaptions().
void fillMenu(ProbeMenu &menu);
/// Adds @p count entries to @p menu, the captions of menuCaptions() in turn.
void addEntries(ProbeMenu &menu, int count);

/// Points the settings store at a folder holding a copy of the sample skin
/// @p name ("default", "dark") for as long as it lives, and back afterwards.
class SampleSkin
{
public:
    explicit SampleSkin(const QString &name);
    ~SampleSkin();
    SampleSkin(const SampleSkin &) = delete;
    SampleSkin &operator=(const SampleSkin &) = delete;
    /// Whether the skin's files were found and copied.
    bool isValid() const { return m_valid; }

private:
    QTemporaryDir m_folder;
    QString m_previousRoot;
    bool m_valid = false;
};

/// The dialog with its drawing, its wrapping and their inputs reachable.
class BenchDialog : public jShowDlg
{
public:
    using jShowDlg::dlgHeight;
    using jShowDlg::dlgWidth;
    using jShowDlg::lines;
    using jShowDlg::paint;
    using jShowDlg::running;
    using jShowDlg::setText;
    using jShowDlg::textFont;
    using jShowDlg::titleFont;
};

/// Ten entries of a messaging application's options menu.
const QStringList &menuCaptions();
/// The title and the three-line body of the confirmation the dialog rows show.
QString confirmationTitle();
QString confirmationBody();
/// Sets the soft-key labels the host would set.
void setSoftKeyLabels();

/// Answers a dialog's Show once it waits: a zero-interval timer counts the
/// passes of the event loop, and once the slide-in must be over it posts the
/// right soft key, pressed and released.
class WaitAnswerer : public QObject
{
public:
    explicit WaitAnswerer(BenchDialog *dialog);
    /// Arms the answer for the next Show.
    void arm();

private:
    void pass();
    BenchDialog *m_dialog;
    QTimer m_timer;
    int m_passes = 0;
};

/// A shown 240 x 320 widget that shows copies exactly as the menu and the
/// dialog do (a translucent frameless top-level whose paintEvent only puts its
/// surface on screen), and a buffer like theirs at benchRatio(): an opaque
/// picture with its painter still active.
class PresentWidget : public QWidget
{
public:
    PresentWidget();
    ~PresentWidget() override;
    /// Copies the buffer onto the widget, as the widgets' repaint() does.
    void copy();
    /// Why the figures do not stand for a shown widget, or empty when they do.
    QString problem() const;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    jorvint::ScreenSurface m_surface{this};
    QPixmap m_buffer;
    QPainter m_painter;
};

/// Joins two notes of a row with "; ", leaving out an empty one.
QString joined(const QString &first, const QString &second);

/// Posts the right soft key, pressed and released, to @p dialog.
void answerRight(QWidget *dialog);

} // namespace Bench

#endif
