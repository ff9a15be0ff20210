/*
 * Supplies the yardsticks that the rows compare against: raw memory copies, Qt's own menu and
 * message box, and QTextLayout line breaking, along with helpers for text, fonts and event
 * handling. Each picture class does its set-up in the constructor, so that render() or copy()
 * repeats just the work to be measured.
 */
#include "references.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextLayout>

#include <cmath>
#include <cstring>

namespace Bench {

// At ratio 1.5 this gives 480 rows of 360 * 4 = 1440 bytes, 691,200 in all. Taking off 1e-6 keeps
// a product that rounding left a hair above a whole number from gaining an extra row or column.
// The buffers are sized from the two counts, so those members must stay declared first.
RowCopy::RowCopy(qreal ratio)
    : m_rows(int(std::ceil(Height * ratio - 1e-6)))
    , m_rowBytes(int(std::ceil(Width * ratio - 1e-6)) * 4)
    , m_source(new unsigned char[std::size_t(m_rows) * m_rowBytes])
    , m_target(new unsigned char[std::size_t(m_rows) * m_rowBytes])
{
    // Writing to both buffers here has the system back their pages before any copy is timed.
    for (int i = 0; i < bytes(); ++i)
        m_source[i] = static_cast<unsigned char>(i * 7);
    std::memset(m_target.get(), 0, bytes());
}

namespace {
// Called through a pointer, so the C library's memcpy runs rather than the
// compiler's inline expansion of a fixed-size copy, which is slower here.
void *(*volatile const libraryCopy)(void *, const void *, std::size_t) = std::memcpy;
} // namespace

void RowCopy::copy()
{
    for (int y = 0; y < m_rows; ++y)
        libraryCopy(m_target.get() + y * m_rowBytes, m_source.get() + y * m_rowBytes, m_rowBytes);
    // The copy is the point: keep the compiler from dropping a store nobody reads.
    asm volatile("" : : "r"(m_target.get()) : "memory");
}

void RowCopy::copyAtOnce()
{
    libraryCopy(m_target.get(), m_source.get(), std::size_t(bytes()));
    asm volatile("" : : "r"(m_target.get()) : "memory");
}

QMenuPicture::QMenuPicture(const QStringList &captions, const QFont &font, const QSize &size,
                           qreal ratio)
    : m_picture(size * ratio)
{
    // With the ratio set, the menu still paints in logical coordinates while filling the enlarged
    // pixmap.
    m_picture.setDevicePixelRatio(ratio);
    m_menu.setFont(font);
    for (const QString &caption : captions)
        m_menu.addAction(caption);
    // One entry is drawn highlighted; constFirst() needs at least one caption.
    m_menu.setActiveAction(m_menu.actions().constFirst());
    m_menu.resize(size);
    m_menu.ensurePolished();
}

void QMenuPicture::render()
{
    m_menu.render(&m_picture);
}

QMessageBoxPicture::QMessageBoxPicture(const QString &title, const QString &body, const QFont &font)
{
    m_box.setFont(font);
    m_box.setText(title);
    m_box.setInformativeText(body);
    m_box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    m_box.ensurePolished();
    // The size depends on the texts, font, buttons and style, so it is settled after them and
    // before the pixmap is made from it.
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
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // Setting the width lays the line out, which decides where the next createLine() starts.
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
    // The last word can overshoot by at most 13 characters, so the spare 16 avoid a reallocation.
    text.reserve(length + 16);
    for (int i = 0; text.size() < length; ++i) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += words.at(i % words.size());
    }
    // May cut a word: length 8 turns "lorem ipsum" into "lorem ip".
    text.truncate(length);
    return text;
}

QFont defaultFamilyFont(int pixelSize, QFont::Weight weight)
{
    QFont font(QApplication::font().family());
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

} // namespace Bench
