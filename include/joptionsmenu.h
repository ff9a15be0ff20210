#ifndef JORVINT_JOPTIONSMENU_H
#define JORVINT_JOPTIONSMENU_H

#include "jorvint_export.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QVector>
#include <QWidget>

#include <memory>

class QTimer;
class jOptionsMenuPrivate;

/// One entry of the options menu: the text shown, the text reported when it is
/// run, and its state (0 normal, 1 greyed and not runnable, -1 greyed and
/// passed over by the up and down keys).
struct JORVINT_EXPORT option_item
{
    QString caption;
    QString action;
    int state;
};

/// Pop-up options menu that slides in from the left screen edge, from the
/// right one when it is laid out right to left.
/// Construct it, call readSkinCfg(), fill it with addItem(), listen to select()
/// and open it with showOptionMenu(); it closes itself after running an entry,
/// on its closing keys, on a press outside it and when it loses focus. Keys,
/// a mouse and a touch screen drive it alike. A window of its own by default;
/// setParent(screen) makes it live inside a host's phone-screen widget.
class JORVINT_EXPORT jOptionsMenu : public QWidget
{
    Q_OBJECT
public:
    /// Builds the hidden menu; reads no settings.
    jOptionsMenu();
    ~jOptionsMenu() override;

    /// Reads the skin "/Options.ini" (missing keys take their defaults) and
    /// writes the animation switch back. Call before the first addItem().
    void readSkinCfg();
    /// Appends an entry; the first entry becomes current again, and an entry
    /// held by the select key or the pointer is let go without running.
    void addItem(QString caption, QString action, int state);
    /// Changes the entry at @p index: a null text or a state of 0 leaves that
    /// field as it is. An index outside the list changes nothing.
    void changeItem(int index, QString caption, QString action, int state);
    /// Removes the entry at @p index; the first entry becomes current again,
    /// and a held entry is let go without running, as by addItem(). An index
    /// outside the list changes nothing.
    void delItem(int index);
    /// Removes every entry; add new ones before the menu is opened again.
    void clear();

public Q_SLOTS:
    /// Emits select() with the current entry's action, then closes the menu.
    void runFunction();
    /// Copies the menu's picture onto the screen again.
    void repaint();
    /// Opens the menu with its bottom edge @p bottomOffset pixels above the
    /// screen's bottom edge. Does nothing while the menu has no entries.
    void showOptionMenu(int bottomOffset);
    /// Closes the menu and stops its key timer; the entries stay.
    void hideOptionMenu();
    /// One tick of the key timer: moves the current entry while a direction
    /// key is held, and scrolls an over-long current caption.
    void keyBoardProcess();

Q_SIGNALS:
    /// The action of the entry the user ran.
    void select(QString action);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    void set_paints();
    void drawCursor();
    void paint(int frames);
    void delay(int ms);
    void animEnable();

    QPainter painter;
    QPixmap *buffer;
    QPixmap cursorPixmap;
    QColor textColor;
    QColor activeTextColor;
    QColor inactiveTextColor;
    QColor scrollBgColor;
    QColor scrollColor;
    QColor cursorColor;
    QColor bgColor;
    QColor borderColor;
    int fontSize;
    QFont itemFont;
    QFont pressedFont;
    QTimer *keyTimer;
    bool shown;
    int navFrames;
    int frameDelay;
    int keyInterval;
    int animationSteps;
    int animationDelay;
    int animationKeyDelay;
    bool animationEnable;
    bool cursor3d;
    bool vibrateType;
    int vibrateDuration;
    int vibrateLevel;
    int vibrateLaunchDuration;
    int vibrateLaunchLevel;
    int scrollWidth;
    int menuWidth;
    int menuHeight;
    int maxHeight;
    int layoutCount;
    int visibleRows;
    int topIndex;
    int drawnTop;
    int thumbLength;
    int currentIndex;
    int itemCount;
    int marqueeOffset;
    int marqueeStep;
    int marqueeWidth;
    int marqueePause;
    int itemHeight;
    bool paintAbort;
    QVector<option_item> items;
    bool upHeld;
    bool downHeld;
    bool selectPressed;

private:
    friend class jOptionsMenuPrivate;
    std::unique_ptr<jOptionsMenuPrivate> const d;
};

#endif
