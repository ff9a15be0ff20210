#ifndef JORVINT_DIALOGSHOW_H
#define JORVINT_DIALOGSHOW_H

#include "fieldselection.h"
#include "jshowdlg.h"
#include "jshowdlg_p.h"

#include <QPointer>
#include <QString>

#include <tuple>
#include <utility>

class QEventLoop;

namespace jorvint {

/// The values of @p members of @p object, in their order.
template<typename Object, typename... T>
std::tuple<T...> takeMembers(const Object &object, const std::tuple<T Object::*...> &members)
{
    return std::apply([&](auto... member) { return std::tuple<T...>(object.*member...); }, members);
}

/// Puts @p values, which takeMembers() took from @p members, back into @p object.
template<typename Object, typename... T>
void putMembersBack(Object &object, const std::tuple<T Object::*...> &members,
                    const std::tuple<T...> &values)
{
    std::apply(
        [&](auto... member) {
            std::apply([&](const auto &...value) { ((object.*member = value), ...); }, values);
        },
        members);
}

} // namespace jorvint

/// One Show() in progress, from its form's set-up to its answer: the dialog's
/// current show while it runs. A nested Show() of the same dialog (a handler's,
/// during this one's slide-in or wait) saves what this one set up, and this one
/// puts it back once the nested one has returned. Nested in the private class,
/// so that it reaches the dialog's members as that class does.
class jShowDlgPrivate::DialogShow
{
public:
    /// Makes this the dialog's current show; the one it interrupts keeps its state.
    explicit DialogShow(jShowDlgPrivate &dialog);
    /// Hands the dialog back to the show this one interrupted.
    ~DialogShow();
    DialogShow(const DialogShow &) = delete;
    DialogShow &operator=(const DialogShow &) = delete;

    /// Shows the message form of @p type with @p title and @p text and waits
    /// for its answer, as jShowDlg::Show() does.
    bool message(const QString &title, const QString &text, int type);
    /// Shows the input form, its field preset with @p editText, and waits.
    bool input(const QString &title, const QString &text, const QString &editText);
    /// Whether a nested Show() has replaced what this one set up.
    bool interrupted() const { return m_interrupted; }
    /// Puts back what a nested Show() replaced and, unless it was answered
    /// already or the application quits, draws the dialog again, whole and at once.
    void resume();
    /// Ends the wait of @p show, if it waits: it was answered, or a nested one returned.
    static void wake(DialogShow *show);

private:
    // Every member of the dialog and of its private part that a Show() sets up.
    // A nested Show() saves them all and its return puts them all back, through
    // this one list.
    static constexpr auto DialogMembers = std::make_tuple(
        &jShowDlg::title, &jShowDlg::lines, &jShowDlg::leftSoftKey, &jShowDlg::rightSoftKey,
        &jShowDlg::hasLineEdit, &jShowDlg::errorTitle, &jShowDlg::running, &jShowDlg::result,
        &jShowDlg::dlgHeight, &jShowDlg::lineHeight);
    static constexpr auto PrivateMembers = std::make_tuple(
        &jShowDlgPrivate::body, &jShowDlgPrivate::topLine, &jShowDlgPrivate::lineLimit);

    /// What this show had set up when a nested one interrupted it.
    struct Saved
    {
        decltype(jorvint::takeMembers(std::declval<const jShowDlg &>(), DialogMembers)) dialog;
        decltype(jorvint::takeMembers(std::declval<const jShowDlgPrivate &>(), PrivateMembers)) own;
        bool visible = false;
        QString editText;
        jorvint::FieldSelection selection;
    };

    /// The presentation and the wait of both forms; false when the dialog was
    /// deleted meanwhile, else the answer.
    bool presentAndWait(bool inputForm);
    void save();
    /// False when a handler deleted the dialog during the wait.
    bool waitForAnswer();
    /// Hides the dialog and ends its wait with false: the application quits.
    void endForQuit();

    jShowDlgPrivate &d;
    jShowDlg *const q;
    QPointer<jShowDlg> m_alive;
    DialogShow *const m_outer;
    bool m_interrupted = false;
    Saved m_saved;
    /// The wait's loop while it runs, and whether the dialog itself ended it.
    QEventLoop *m_loop = nullptr;
    bool m_woken = false;
};

#endif
