#ifndef JORVINT_SLIDEPACER_H
#define JORVINT_SLIDEPACER_H

#include "skintable.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QEventLoop;
class QWidget;

namespace jorvint {

/// Spreads the copies of a slide-in evenly over a skin's duration, so that a
/// person sees it: the first copy at once, the last one the duration later.
/// Between two copies it handles events until the next one is due, sleeping
/// meanwhile. The pacing ends, and the remaining copies follow back to back as
/// without a duration, once the widget hides (a key answered or closed it) or
/// the application quits.
class SlidePacer : public QObject
{
public:
    /// The longest duration a skin may give, in milliseconds.
    static constexpr int MaxDurationMs = MaxSlideMs;

    /// A slide of @p copies copies onto @p widget over @p durationMs
    /// milliseconds (bounded to 0 .. MaxDurationMs; 0 paces nothing).
    SlidePacer(QWidget *widget, int copies, int durationMs);
    ~SlidePacer() override;

    /// Called after copy number @p done (counted from 0): handles events until
    /// the next copy is due. Returns at once when nothing is paced any more.
    void waitAfter(int done);
    /// The duration, within its bounds.
    int durationMs() const { return m_durationMs; }
    /// Whether the pacing has ended before its time (the widget hid, the
    /// application quits).
    bool ended() const { return m_ended; }
    /// When copy number @p index is due, in milliseconds from the first copy.
    static qint64 dueMs(int index, int copies, int durationMs);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void end();

    QPointer<QWidget> m_widget;
    int m_copies;
    int m_durationMs;
    QElapsedTimer m_clock;
    QEventLoop *m_loop = nullptr;
    bool m_ended = false;
};

} // namespace jorvint

#endif
