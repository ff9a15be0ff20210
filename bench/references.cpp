/*
 * Provides the yardsticks the benchmarks are compared with: a plain memory copy, Qt's own menu and
 * message box, line breaking by QTextLayout, and the text and fonts to feed them. The picture
 * classes do their filling, polishing and sizing in the constructor, so a later render() is mostly
 * drawing. They paint widgets that are never shown, while the functions that need real window
 * events show a menu and run the event loop themselves.
 */
#include "references.h"

#include "devicepixels.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QTextLayout>
#include <QWindow>

#include <cmath>
#include <cstring>

namespace Bench {

ByteCopy::ByteCopy(int bytes)
    : m_bytes(bytes)
    , m_source(new unsigned char[std::size_t(bytes)])
    , m_target(new unsigned char[std::size_t(bytes)])
{
    // The pattern is i * 7 cut to a byte: 0, 7, 14 and so on, with 252 at index 36 and 3 at index
    // 37. Writing both buffers here also gets their memory pages mapped, so the first copy() does
    // not pay for page faults.
    for (int i = 0; i < bytes; ++i)
        m_source[i] = static_cast<unsigned char>(i * 7);
    std::memset(m_target.get(), 0, std::size_t(bytes));
}

namespace {
// Called through a pointer, so the C library's memcpy runs rather than the
// compiler's inline expansion of a fixed-size copy.
void *(*volatile const libraryCopy)(void *, const void *, std::size_t) = std::memcpy;

// Records the region of every paint event its widget gets.
class PaintWatcher : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Regions add up over several paint events. Returning false below lets the widget still
        // get the event and paint.
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
    QRegion painted;
};

void fillQMenu(QMenu &menu, const QStringList &captions, const QFont &font)
{
    menu.setFont(font);
    for (const QString &caption : captions)
        menu.addAction(caption);
}
} // namespace

void ByteCopy::copy()
{
    libraryCopy(m_target.get(), m_source.get(), std::size_t(m_bytes));
    // The copy is the point: keep the compiler from dropping a store nobody reads.
    asm volatile("" : : "r"(m_target.get()) : "memory");
}

// Four bytes for each device pixel, not logical pixel: a device size of 480×640 gives 1,228,800.
int pictureBytes(const QSize &logical, qreal ratio)
{
    const QSize device = jorvint::DevicePixels::size(logical, ratio);
    return device.width() * device.height() * 4;
}

QMenuPicture::QMenuPicture(const QStringList &captions, const QFont &font, const QSize &size,
                           qreal ratio)
    : m_picture(jorvint::DevicePixels::size(size, ratio))
{
    m_picture.setDevicePixelRatio(ratio);
    fillQMenu(m_menu, captions, font);
    // Agrees with m_active starting at 0. The captions must not be empty, as constFirst() needs an
    // element.
    m_menu.setActiveAction(m_menu.actions().constFirst());
    m_menu.resize(size);
    // A widget is otherwise polished when first shown or rendered, which would fall into the first
    // render().
    m_menu.ensurePolished();
}

void QMenuPicture::render()
{
    m_menu.render(&m_picture);
}

// Draws over the picture already there, so a complete image needs a render() first. With 10
// actions the step after index 9 is (9 + 1) % 10 = 0.
void QMenuPicture::moveHighlight()
{
    const QList<QAction *> actions = m_menu.actions();
    const int from = m_active;
    m_active = (m_active + 1) % int(actions.size());
    m_menu.setActiveAction(actions.at(m_active));
    const QRegion region = highlightRegion(from, m_active);
    // The region lands where it lies in the menu, as a repaint of the window would put it.
    m_menu.render(&m_picture, region.boundingRect().topLeft(), region);
}

QRegion QMenuPicture::highlightRegion(int from, int to) const
{
    const QList<QAction *> actions = m_menu.actions();
    return QRegion(m_menu.actionGeometry(actions.at(from))) + m_menu.actionGeometry(actions.at(to));
}

QRegion repaintedOnHighlightMove(const QStringList &captions, const QFont &font, const QSize &size)
{
    QMenu menu;
    // A plain window: a popup would take the keyboard and close on any other window.
    menu.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    menu.setFocusPolicy(Qt::NoFocus);
    fillQMenu(menu, captions, font);
    menu.setActiveAction(menu.actions().constFirst());
    menu.resize(size);
    menu.show();
    QElapsedTimer clock;
    clock.start();
    // Waits for the window to be exposed, but at most about 5 seconds, so a platform that never
    // exposes it cannot hang the run.
    while (clock.elapsed() < 5000 && !(menu.windowHandle() && menu.windowHandle()->isExposed()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Lets the paint of the first showing pass before the watcher is installed; it would otherwise
    // count the whole menu as repainted.
    QCoreApplication::processEvents();
    PaintWatcher watcher;
    menu.installEventFilter(&watcher);
    // Needs at least two captions.
    menu.setActiveAction(menu.actions().at(1));
    QCoreApplication::processEvents();
    menu.removeEventFilter(&watcher);
    return watcher.painted;
}

void popUpQMenu(const QStringList &captions, const QFont &font)
{
    auto *menu = new QMenu;
    fillQMenu(*menu, captions, font);
    menu->popup(QPoint(0, 0));
    // The expose and the paint that follow the popup.
    QCoreApplication::processEvents();
    menu->hide();
    delete menu;
}

QString regionText(const QRegion &region)
{
    QStringList rects;
    for (const QRect &rect : region)
        rects << QStringLiteral("%1,%2 %3×%4")
                     .arg(rect.x())
                     .arg(rect.y())
                     .arg(rect.width())
                     .arg(rect.height());
    return rects.isEmpty() ? QStringLiteral("nothing") : rects.join(QStringLiteral(" + "));
}

QMessageBoxPicture::QMessageBoxPicture(const QString &title, const QString &body, const QFont &font)
{
    m_box.setFont(font);
    m_box.setText(title);
    m_box.setInformativeText(body);
    m_box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    // The order matters: text, buttons and style all affect the size that adjustSize() finds, and
    // the pixmap is made to that size.
    m_box.ensurePolished();
    m_box.adjustSize();
    m_picture = QPixmap(m_box.size());
}

void QMessageBoxPicture::render()
{
    m_box.render(&m_picture);
}

int layoutLines(const QString &text, const QFont &font, int width)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    int lines = 0;
    // Setting the width is what breaks the line, so it must precede the next createLine(), which
    // gives an invalid line once the text is used up. The lines get no position, since only their
    // number is wanted.
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

void spinEventLoop(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    // processEvents() returns when nothing is pending, so this keeps the processor busy
    // throughout, and the last pass may overrun the time.
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents();
}

QString latinText(int length)
{
    static const QStringList words =
        QStringLiteral(
            "lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor "
            "incididunt ut labore et dolore magna aliqua ut enim ad minim veniam quis nostrud "
            "exercitation ullamco laboris nisi ut aliquip ex ea commodo consequat duis aute irure "
            "dolor in reprehenderit in voluptate velit esse cillum dolore eu fugiat nulla pariatur")
            .split(QLatin1Char(' '));
    QString text;
    text.reserve(length + 16);
    // Adds whole words, cycling through the list, and cuts the excess at the end: length 8 grows
    // to "lorem ipsum" and becomes "lorem ip". The 16 spare characters reserved cover the last
    // space and word.
    for (int i = 0; text.size() < length; ++i) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += words.at(i % words.size());
    }
    text.truncate(length);
    return text;
}

QFont defaultFamilyFont(int pixelSize, QFont::Weight weight)
{
    // Takes only the family from the application's font; a size in pixels keeps the result
    // independent of the screen's dots per inch.
    QFont font(QApplication::font().family());
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

} // namespace Bench
