#ifndef JORVINT_TESTS_SHOWDLGPROBE_H
#define JORVINT_TESTS_SHOWDLGPROBE_H

#include "jshowdlg.h"
#include "jshowdlg_p.h"
#include "logicalimage.h"
#include "modalanswerer.h"
#include "zlineedit.h"

#include <QImage>
#include <QPixmap>

/// The dialog with its members open to the tests.
class ProbeDlg : public jShowDlg
{
public:
    using jShowDlg::paint;
    using jShowDlg::readSkinCfg;
    using jShowDlg::setText;

    using jShowDlg::buffer;
    using jShowDlg::lineEdit;
    using jShowDlg::painter;

    using jShowDlg::bgColor;
    using jShowDlg::borderColor;
    using jShowDlg::fontColor;
    using jShowDlg::softKeyBgActiveColor;
    using jShowDlg::softKeyBgColor;
    using jShowDlg::softKeyBorderActiveColor;
    using jShowDlg::softKeyBorderColor;
    using jShowDlg::softKeyFontActiveColor;
    using jShowDlg::softKeyFontColor;
    using jShowDlg::titleBgColor;
    using jShowDlg::titleBorderColor;
    using jShowDlg::titleErrorColor;
    using jShowDlg::titleFontColor;

    using jShowDlg::borderSize;
    using jShowDlg::dlgHeight;
    using jShowDlg::dlgWidth;
    using jShowDlg::editFontSize;
    using jShowDlg::editHeight;
    using jShowDlg::fontSize;
    using jShowDlg::lineHeight;
    using jShowDlg::posX;
    using jShowDlg::softKeyFontSize;
    using jShowDlg::softKeyHeight;
    using jShowDlg::titleFontSize;
    using jShowDlg::titleHeight;
    using jShowDlg::verticalPadding;
    using jShowDlg::vibrateDuration;
    using jShowDlg::vibrateLevel;

    using jShowDlg::softKeyFont;
    using jShowDlg::textFont;
    using jShowDlg::titleFont;

    using jShowDlg::errorTitle;
    using jShowDlg::hasLineEdit;
    using jShowDlg::leftPressed;
    using jShowDlg::leftSoftKey;
    using jShowDlg::lines;
    using jShowDlg::result;
    using jShowDlg::rightPressed;
    using jShowDlg::rightSoftKey;
    using jShowDlg::running;
    using jShowDlg::title;

    /// The buffer as it stands, in a format that pixel() reads exactly.
    QImage picture() const { return logicalImage(devicePicture()); }
    /// The off-screen picture at the device resolution.
    QImage devicePicture() const
    {
        return buffer->toImage().convertToFormat(QImage::Format_ARGB32);
    }
    ZLineEdit *field() const { return lineEdit; }
    /// No slide moves the picture, and the input form's field is up.
    bool atRest() const
    {
        return !jShowDlgPrivate::get(this)->screen.pictureMoving()
               && (!hasLineEdit || lineEdit->isVisible());
    }
};

/// Holds @p answerer's steps while @p dialog rises: a press lands on the soft
/// keys only once the dialog rests.
inline void holdUntilAtRest(ModalAnswerer &answerer, const ProbeDlg &dialog)
{
    answerer.holdUntil([&dialog] { return dialog.atRest(); });
}

#endif
