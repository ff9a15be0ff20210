#ifndef JORVINT_SKIN_SKINPREVIEWER_H
#define JORVINT_SKIN_SKINPREVIEWER_H

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

/// One rendered picture of the phone's screen.
struct Preview
{
    QString name; ///< file name without ".png", such as "menu"
    QString label; ///< what it shows, for the contact sheet
    QImage image; ///< 240 x 320
};

/// Renders the options menu and each dialog form with one skin, headless,
/// composed over a plain home screen as a phone's user would see them.
class SkinPreviewer
{
public:
    /// Height of the home screen's soft-key bar; the menu opens above it.
    static constexpr int SoftKeyBarHeight = 20;

    /// The pictures with the skin folder @p skinDir, in this order: the open
    /// menu (current entry, a greyed one, a long one), the same with the
    /// current entry pressed, then the error, message, confirmation, notice and
    /// input forms. The skin is read from a copy, so the menu's write-back
    /// never touches @p skinDir; the copy has its slides off, since the
    /// pictures are of the forms once they are up. Needs a QApplication.
    static QList<Preview> render(const QString &skinDir);

    /// Writes each preview as OUT/<name>.png and all of them as
    /// OUT/contact-sheet.png under @p title. Returns the paths written, or an
    /// empty list and @p error set when a file cannot be written.
    static QStringList write(const QList<Preview> &previews, const QString &outDir,
                             const QString &title, QString *error);
};

#endif
