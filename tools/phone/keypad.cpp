/*
 * Draws the phone's keys and turns left-button presses on them into key events, taken by an
 * application-wide filter instead of the widget's own mouse handlers. eventFilter() finds the key,
 * press() sends its KeyPress and release() the matching KeyRelease. They share m_pressed, the
 * index of the key held down, negative while there is none, which paintEvent() also reads to
 * colour that key. Touches are withheld by takeTouch() and come back as mouse events. A filter
 * installed on the application later would see events first, so stayFirst() has to be called again
 * after that.
 */
#include "keypad.h"

#include "keydelivery.h"
#include "keypadlayout.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>
#include <QWindow>

namespace {

const QColor keyColor(0x3a, 0x3f, 0x47);
const QColor softKeyColor(0x2b, 0x30, 0x38);
const QColor pressedKeyColor(0xd0, 0x7a, 0x22);
const QColor lettersColor(0x9a, 0xa0, 0xab);

QFont pixelFont(int size, bool bold)
{
    QFont font = QApplication::font();
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

QPoint positionOf(const QMouseEvent *event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return event->position().toPoint();
#else
    return event->localPos().toPoint();
#endif
}

bool isSoftKey(int key)
{
    return key == Qt::Key_F9 || key == Qt::Key_F11;
}

} // namespace

Keypad::Keypad(QWidget *fallback, QWidget *parent) : QWidget(parent), m_fallback(fallback)
{
    setFixedSize(KeypadLayout::size());
    // A click must leave the focus where it is, since KeyDelivery::send() looks for the focused
    // widget.
    setFocusPolicy(Qt::NoFocus);
    stayFirst();
}

Keypad::~Keypad()
{
    qApp->removeEventFilter(this);
}

void Keypad::setSoftKeyLabels(std::function<QStringList()> labels)
{
    m_softKeyLabels = std::move(labels);
    update();
}

// Can be called repeatedly: Qt moves a filter that is already installed to the front instead of
// adding it twice.
void Keypad::stayFirst()
{
    // The filter installed last sees events first.
    qApp->installEventFilter(this);
    update();
}

// The pointer is taken from the window before any widget sees it: the keypad
// is not part of the phone's screen, so the open menu must not take a press on
// it for one outside itself, which closes the menu.
bool Keypad::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return takeTouch(watched, static_cast<QTouchEvent *>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        break;
    default:
        return false;
    }
    // Qt hands a mouse event to the native window first and to a widget next, and this filter sees
    // both. Matching the window's handle handles a click once, in window coordinates.
    if (!isVisible() || !window()->windowHandle() || watched != window()->windowHandle())
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const bool inside = rect().contains(mapFrom(window(), positionOf(mouse)));
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (!inside)
            return false;
        // A press between two keys, or while a key is held, sends nothing but is still swallowed.
        if (mouse->button() == Qt::LeftButton && m_pressed < 0) {
            const int index = KeypadLayout::keyAt(mapFrom(window(), positionOf(mouse)));
            if (index >= 0)
                press(index);
        }
        return true;
    case QEvent::MouseButtonRelease:
        // Ends the held key wherever the pointer is, so sliding off the keypad cannot leave a key
        // down.
        if (m_pressed >= 0 && mouse->button() == Qt::LeftButton) {
            release();
            return true;
        }
        return inside;
    default:
        // The second press of a double click came as a press already.
        return inside || m_pressed >= 0;
    }
}

// A touch that begins on the keypad is left unaccepted, so that Qt makes
// pointer events of it, which take the path of a click.
bool Keypad::takeTouch(QObject *watched, QTouchEvent *event)
{
    if (!isVisible() || !window()->windowHandle() || watched != window()->windowHandle())
        return false;
    if (event->type() == QEvent::TouchBegin) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        const QPointF first =
            event->points().isEmpty() ? QPointF(-1, -1) : event->points().constFirst().position();
#else
        const QPointF first = event->touchPoints().isEmpty()
                                  ? QPointF(-1, -1)
                                  : event->touchPoints().constFirst().pos();
#endif
        // Where the touch begins decides for all of it: its updates and its end are withheld even
        // after the finger slides off.
        m_touching = rect().contains(mapFrom(window(), first.toPoint()));
    }
    if (!m_touching)
        return false;
    if (event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel)
        m_touching = false;
    event->ignore();
    return true;
}

void Keypad::press(int index)
{
    m_pressed = index;
    // Kept for release(), because the alias depends on the focus: if this press moves the focus
    // into a text field, translating again could release a different key.
    m_pressedKey = KeyDelivery::phoneKey(KeypadLayout::keys().at(index).key);
    // Painted at once, as the handler send() runs may take long. It may also process events, as
    // the menu's slide-in does, so release() can run before send() returns; the state is therefore
    // set first.
    repaint();
    KeyDelivery::send(QEvent::KeyPress, m_pressedKey, KeyDelivery::keyText(m_pressedKey),
                      m_fallback);
}

void Keypad::release()
{
    const int key = m_pressedKey;
    // Cleared before sending, so that a press arriving while the handler runs finds no key held.
    m_pressed = -1;
    m_pressedKey = 0;
    update();
    KeyDelivery::send(QEvent::KeyRelease, key, KeyDelivery::keyText(key), m_fallback);
}

void Keypad::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QStringList softLabels = m_softKeyLabels ? m_softKeyLabels() : QStringList();
    const QList<PadKey> &keys = KeypadLayout::keys();
    for (int i = 0; i < keys.size(); ++i) {
        const PadKey &key = keys.at(i);
        const QColor fill = i == m_pressed       ? pressedKeyColor
                            : isSoftKey(key.key) ? softKeyColor
                                                 : keyColor;
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(key.box), 6, 6);

        QString label = key.label;
        if (isSoftKey(key.key)) {
            const int which = key.key == Qt::Key_F9 ? 0 : 1;
            // For {"Menu", ""} F9 shows "Menu" and F11 just its bar; a list too short gives an
            // empty label.
            label = which < softLabels.size() ? softLabels.at(which) : QString();
            // The bar a phone's soft key has, under the label its screen shows.
            painter.fillRect(QRect(key.box.center().x() - 12, key.box.bottom() - 9, 24, 3),
                             lettersColor);
        }
        painter.setPen(Qt::white);
        if (key.letters.isEmpty()) {
            painter.setFont(pixelFont(isSoftKey(key.key) ? 13 : 16, true));
            painter.drawText(key.box.adjusted(0, 0, 0, isSoftKey(key.key) ? -8 : 0),
                             Qt::AlignCenter, label);
        } else {
            painter.setFont(pixelFont(17, true));
            painter.drawText(key.box.adjusted(0, 3, 0, -14), Qt::AlignCenter, label);
            painter.setPen(lettersColor);
            painter.setFont(pixelFont(10, false));
            painter.drawText(key.box.adjusted(0, 24, 0, -2), Qt::AlignCenter, key.letters);
        }
    }
}
