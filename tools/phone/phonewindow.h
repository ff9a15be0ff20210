#ifndef JORVINT_PHONE_PHONEWINDOW_H
#define JORVINT_PHONE_PHONEWINDOW_H

#include <QPoint>
#include <QWidget>

class HomeScreen;
class Keypad;

/// The simulator as an ordinary window: the phone's 240 x 320 screen, whose
/// menu and dialog are its children, and the drawn keypad beside it.
class PhoneWindow : public QWidget
{
    Q_OBJECT
public:
    /// Space around the screen and the keypad, and between them.
    static constexpr int Margin = 14;

    /// A phone whose status bar names @p skinName.
    explicit PhoneWindow(const QString &skinName);

    HomeScreen *home() const { return m_home; }
    Keypad *keypad() const { return m_keypad; }

signals:
    /// "screen X,Y WxH": where the phone's screen lies on the display, in the
    /// display's pixels, each time that changes; never on Wayland.
    void reported(const QString &line);

protected:
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void reportScreen();

    HomeScreen *m_home;
    Keypad *m_keypad;
    QString m_lastReport;
};

#endif
