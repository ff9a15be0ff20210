/*
 * Swaps the simulator's English texts for Arabic or Hebrew ones at the moment they are shown. The
 * English text is itself the key, so callers need no identifiers and can pass whatever they are
 * about to display.
 */
#include "rtltexts.h"

#include <QGuiApplication>
#include <QHash>

namespace RtlTexts {

QString shown(const QString &text)
{
    // Asked on each call, so a changed layout direction counts from the next text on. A
    // left-to-right run returns here and never builds the table.
    if (!QGuiApplication::isRightToLeft())
        return text;
    // Keys must match the whole text, punctuation and case included. Rewording an English text
    // where it is used means changing its key here too, or it appears untranslated with no error.
    static const QHash<QString, QString> texts{
        // The menu's entries; "Text input" stays Latin.
        {QStringLiteral("Error message"), QStringLiteral("رسالة خطأ")},
        {QStringLiteral("Message"), QStringLiteral("הודעה")},
        {QStringLiteral("Confirmation"), QStringLiteral("אישור")},
        {QStringLiteral("Notice"), QStringLiteral("تنبيه")},
        {QStringLiteral("Greyed out (state 1)"), QStringLiteral("לא זמין (מצב 1)")},
        {QStringLiteral("Passed over (state -1)"), QStringLiteral("متخطى (الحالة -1)")},
        {QStringLiteral("A long entry that scrolls back and forth"),
         QStringLiteral("רשומה ארוכה שגוללת הלוך ושוב על המסך")},
        {QStringLiteral("Rename me (changeItem)"), QStringLiteral("שנה את שמי (changeItem)")},
        {QStringLiteral("Smaller menu (clear + addItem)"),
         QStringLiteral("قائمة أصغر (clear + addItem)")},
        {QStringLiteral("Full menu (clear + addItem)"),
         QStringLiteral("القائمة الكاملة (clear + addItem)")},
        {QStringLiteral("Remove me (delItem)"), QStringLiteral("הסר אותי (delItem)")},
        // The dialogs' titles and texts.
        {QStringLiteral("Error"), QStringLiteral("خطأ")},
        {QStringLiteral("The memory card cannot be read."),
         QStringLiteral("لا يمكن قراءة بطاقة الذاكرة.")},
        {QStringLiteral("You have three new messages. This dialog waits for a key."),
         QStringLiteral("יש לך שלוש הודעות חדשות. חלון זה ממתין למקש.")},
        {QStringLiteral("Delete the selected message?"), QStringLiteral("למחוק את ההודעה שנבחרה?")},
        {QStringLiteral("Saved. A notice does not wait: F2 closes it."),
         QStringLiteral("تم الحفظ. التنبيه لا ينتظر: F2 يغلقه.")},
        {QStringLiteral("Name this phone:"), QStringLiteral("תן שם לטלפון:")},
    };
    // The second argument is the answer for a text without an entry: "Text input" comes back as it
    // is.
    return texts.value(text, text);
}

} // namespace RtlTexts
