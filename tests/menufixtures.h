#ifndef JORVINT_TESTS_MENUFIXTURES_H
#define JORVINT_TESTS_MENUFIXTURES_H

#include "legacykey.h"
#include "menuprobe.h"
#include "skindir.h"

#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QImage>
#include <QList>
#include <QVector>

#include <algorithm>
#include <memory>

// What the menu tests share: the skin's default colours, a menu made from a
// skin, and probes of its pictures.

inline const QColor DefaultBg("#333333");
inline const QColor DefaultBorder("#555555");

inline void sendFocus(QWidget *widget, QEvent::Type type)
{
    QFocusEvent event(type, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(widget, &event);
}

inline QColor colourAt(const QImage &image, int x, int y)
{
    return QColor::fromRgba(image.pixel(x, y));
}

// A skin file: the given lines, grouped as the caller writes them.
inline QByteArray skinText(const QByteArray &lines)
{
    return "; test skin\n" + lines;
}

// A menu read from @p skin (none: the defaults), filled with @p count entries
// "Entry i" / "action-i" in the given states (0 where none is given).
inline std::unique_ptr<ProbeMenu> makeMenu(const SkinDir &skin, const QByteArray &text, int count,
                                           const QVector<int> &states = {})
{
    if (!text.isNull())
        skin.write("/Options.ini", skinText(text));
    auto menu = std::make_unique<ProbeMenu>();
    menu->readSkinCfg();
    for (int i = 0; i < count; ++i)
        menu->addItem(QString("Entry %1").arg(i), QString("action-%1").arg(i),
                      i < states.size() ? states.at(i) : 0);
    return menu;
}

// Counts the copies that reach the screen and keeps the picture of each.
class PresentRecorder : public QObject
{
public:
    explicit PresentRecorder(ProbeMenu *menu) : m_menu(menu) { menu->installEventFilter(this); }
    int presents = 0;
    QList<QImage> pictures;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_menu && event->type() == QEvent::Paint) {
            ++presents;
            pictures << m_menu->picture();
        }
        return false;
    }

private:
    ProbeMenu *m_menu;
};

// The first row from the top whose pixel in column 2 has the colour @p colour.
inline int firstRowOfColour(const QImage &image, const QColor &colour, int column = 2)
{
    for (int y = 0; y < image.height(); ++y) {
        if (colourAt(image, column, y) == colour)
            return y;
    }
    return -1;
}

// The leftmost column of row band [top, top + height) whose pixel is @p colour.
inline int firstColumnOfColour(const QImage &image, const QColor &colour, int top, int height)
{
    for (int x = 0; x < image.width(); ++x) {
        for (int y = std::max(top, 0); y < std::min(top + height, image.height()); ++y) {
            if (colourAt(image, x, y) == colour)
                return x;
        }
    }
    return -1;
}

// A caption of full blocks: its glyphs cover whole pixels, so its colour and
// its edges can be probed exactly.
inline const QString Blocks = QString(8, QChar(0x2588));

inline const int LegacyDown = jorvint::LegacyKey::Down;
inline const int LegacyUp = jorvint::LegacyKey::Up;

#endif
