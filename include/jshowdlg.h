#ifndef JORVINT_JSHOWDLG_H
#define JORVINT_JSHOWDLG_H

#include "jorvint_export.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class QPixmap;
class ZLineEdit;
class jShowDlgPrivate;

/// Label of the right soft key (and of OK in the input form); null until the host sets it.
JORVINT_EXPORT extern QString lng_Ok;
/// Label of the left soft key of a confirmation and of the input form; null until set.
JORVINT_EXPORT extern QString lng_Cancel;

/// Message dialog that slides up from the bottom edge of the 240 x 320 screen:
/// a title, a word-wrapped body, two soft keys and, in the input form, a text field.
/// Construct it once (it reads "/ShowDlg.ini"), set lng_Ok and lng_Cancel, then call
/// Show() for every message; Show() waits until the user answers. A window of
/// its own by default; setParent(screen) makes it live inside a host's
/// phone-screen widget, against that widget's bottom edge.
class JORVINT_EXPORT jShowDlg : public QWidget
{
    Q_OBJECT
public:
    jShowDlg();
    ~jShowDlg() override;

    /// Shows an error message (type 0), a message (1), a confirmation (2) or a
    /// notice (3, returned at once and left on screen). Returns true when the right
    /// soft key answered, false for the left soft key or F2.
    bool Show(QString title, QString text, int type);
    /// Shows the input form: @p text above a field preset with @p editText,
    /// Cancel on the left and OK on the right. Read the typed text with editText().
    bool Show(QString title, QString text, QString editText);
    /// Sets the soft-key labels; a null label makes its key do nothing.
    void initSoftKey(QString left, QString right);

    /// The text in the input form's field, kept after Show() returns.
    QString editText() const;

public Q_SLOTS:
    /// Copies the dialog's picture to the screen; hides the field while the input form is up.
    void repaint();
    /// Shows the input form's field (unless a soft key is held), focuses it and selects its text.
    void showLine();

protected:
    /// Wraps @p text into lines that fit the dialog's width and sets lineHeight.
    void setText(QString text);
    /// Draws the whole dialog into its buffer, then calls repaint().
    void paint();
    /// Reads "/ShowDlg.ini" into the skin members, the fonts and the field's size.
    void readSkinCfg();

    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

    QPainter painter;
    QPixmap *buffer;
    ZLineEdit *lineEdit;
    QColor borderColor;
    QColor bgColor;
    QColor titleBorderColor;
    QColor titleBgColor;
    QColor titleFontColor;
    QColor titleErrorColor;
    QColor fontColor;
    QColor softKeyBorderColor;
    QColor softKeyBorderActiveColor;
    QColor softKeyBgColor;
    QColor softKeyBgActiveColor;
    QColor softKeyFontColor;
    QColor softKeyFontActiveColor;
    int titleHeight;
    int titleFontSize;
    int fontSize;
    int borderSize;
    int editHeight;
    int editFontSize;
    int softKeyHeight;
    int softKeyFontSize;
    QFont titleFont;
    QFont textFont;
    QFont softKeyFont;
    bool hasLineEdit;
    int dlgWidth;
    int dlgHeight;
    int lineHeight;
    int verticalPadding;
    int posX;
    QString title;
    QStringList lines;
    QString leftSoftKey;
    QString rightSoftKey;
    bool leftPressed;
    bool rightPressed;
    bool errorTitle;
    int vibrateDuration;
    int vibrateLevel;
    bool running;
    bool result;

private:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    friend class jShowDlgPrivate;
    const std::unique_ptr<jShowDlgPrivate> d;
};

#endif
