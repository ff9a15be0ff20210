#ifndef JORVINT_PHONE_HOMESCREEN_H
#define JORVINT_PHONE_HOMESCREEN_H

#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

class QTimer;
class jOptionsMenu;
class jShowDlg;

/// The phone's home screen, a host of both widgets: it opens the options menu,
/// runs the entry the user picks (each dialog form, changes to the menu's
/// entries) and shows every answer and the typed text. Its soft-key labels
/// answer a tap: Menu opens the menu, Quit quits. Made with a parent it is a
/// widget of that window and the menu and the dialog are its children; made
/// without one all three are frameless windows at the display's top-left.
class HomeScreen : public QWidget
{
    Q_OBJECT
public:
    /// Height of the soft-key bar at the bottom; the menu opens above it.
    static constexpr int SoftKeyBarHeight = 20;

    /// The soft-key labels' boxes in the bar: Menu on the left, Quit on the right.
    static QRect leftSoftKeyBox();
    static QRect rightSoftKeyBox();

    /// A home screen whose status bar names @p skinName, inside @p parent if given.
    explicit HomeScreen(const QString &skinName, QWidget *parent = nullptr);
    ~HomeScreen() override;

    /// The widgets on the screen, bottom first: the home screen, then the menu
    /// and the dialog in the order they were last shown.
    QList<QWidget *> layers() const;
    /// The widget keys should reach now: the dialog while it is on screen, else
    /// the open menu, else the home screen.
    QWidget *keyTarget() const;
    /// True when nothing is on its way: no slide-in running, no entry waiting to
    /// run, the top widget's picture complete and that widget focused.
    bool isSettled() const;
    /// The menu's key timer, whose ticks make the moves of held keys.
    QTimer *menuKeyTimer() const;
    /// What the left and the right soft key do now, as a phone's screen labels them.
    QStringList softKeyLabels() const;
    /// The screen as its user sees it, at the widgets' device pixel ratio.
    QImage picture() const;

    /// Closes what is open (a waiting dialog answers false, as after F2), then
    /// leaves the event loop with @p exitCode.
    void closeAndQuit(int exitCode);

public slots:
    /// Opens the options menu above the soft-key bar.
    void openMenu();
    /// Takes up the changed skin files ("/Options.ini", "/ShowDlg.ini").
    void reloadSkin(const QStringList &files);

signals:
    /// One line for the log, such as "answer confirm true".
    void reported(const QString &line);
    /// The menu or the dialog has been shown or hidden, and the keyboard handed on.
    void layersChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry
    {
        QString caption;
        QString action;
        int state;
    };
    struct Report
    {
        QString text;
        int answer; // 1 true, 0 false, -1 no answer
    };

    void fillMenu(bool full);
    void queueAction(const QString &action);
    void runAction(const QString &action);
    bool showDialog(const QString &title, const QString &text, int type);
    void addReport(const QString &text, int answer);
    void log(const QString &line);
    void adopt(QWidget *widget);
    void createDialog();
    void activateTop();
    int entryIndex(const QString &action) const;
    int softKeyAt(const QPoint &pos) const;

    jOptionsMenu *m_menu = nullptr;
    jShowDlg *m_dialog = nullptr;
    QString m_skinName;
    // The menu's entries as this host added them, to find an entry's index.
    QList<Entry> m_entries;
    bool m_fullMenu = true;
    int m_renames = 0;
    QString m_typed = QStringLiteral("jorvint");
    QList<Report> m_reports;
    // When each widget was last shown, for the stacking order.
    QHash<QWidget *, quint64> m_shownAt;
    quint64 m_showCount = 0;
    bool m_opening = false;
    bool m_inShow = false;
    int m_pendingActions = 0;
    bool m_dialogStale = false;
    bool m_quitting = false;
    int m_exitCode = 0;
    // The soft-key label a press went down on: 0 none, 1 left, 2 right.
    int m_pressedSoftKey = 0;
    bool m_softKeyShownPressed = false;
};

#endif
