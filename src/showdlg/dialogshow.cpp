#include "dialogshow.h"

#include "dialogaccessible.h"
#include "dialogforms.h"
#include "zlineedit.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>

using namespace jorvint;

using DialogShow = jShowDlgPrivate::DialogShow;

DialogShow::DialogShow(jShowDlgPrivate &dialog)
    : d(dialog), q(dialog.q), m_alive(dialog.q), m_outer(dialog.currentShow)
{
    // Two nested shows in a row: the first one's state is not the outer one's.
    if (m_outer && !m_outer->m_interrupted) {
        m_outer->save();
        m_outer->m_interrupted = true;
    }
    d.currentShow = this;
}

DialogShow::~DialogShow()
{
    // The dialog may have been deleted inside the show, its private part with it.
    if (!m_alive)
        return;
    d.currentShow = m_outer;
    if (!m_outer)
        d.quitting = false;
    // The show this one interrupted goes back to its own content now.
    wake(m_outer);
}

namespace {

QString labelText(DialogForms::Label label)
{
    switch (label) {
    case DialogForms::Label::Ok:
        return lng_Ok;
    case DialogForms::Label::Cancel:
        return lng_Cancel;
    case DialogForms::Label::None:
        break;
    }
    return QString();
}

} // namespace

bool DialogShow::message(const QString &title, const QString &text, int type)
{
    q->hasLineEdit = false;
    q->lineEdit->hide();
    const DialogForms::MessageForm form = DialogForms::messageForm(type);
    q->result = false;
    q->errorTitle = form.errorTitle;
    q->running = form.waits;
    if (form.setsLabels)
        q->initSoftKey(labelText(form.left), labelText(form.right));

    q->title = title;
    q->setText(text);
    const int height = DialogForms::messageHeight(q->titleHeight, q->lines.size(), q->lineHeight,
                                                  q->verticalPadding, q->softKeyHeight);
    q->dlgHeight = DialogForms::shownHeight(height);
    d.fitBody(height);
    return presentAndWait(false);
}

bool DialogShow::input(const QString &title, const QString &text, const QString &editText)
{
    q->hasLineEdit = true;
    q->lineEdit->hide();
    q->errorTitle = false;
    q->result = false;
    q->running = true;
    q->initSoftKey(lng_Cancel, lng_Ok);

    q->title = title;
    q->setText(text);
    q->lineEdit->setEditText(editText);
    const int height =
        DialogForms::inputHeight(q->titleHeight, q->lines.size(), q->lineHeight, q->verticalPadding,
                                 q->softKeyHeight, q->lineEdit->height());
    q->dlgHeight = DialogForms::shownHeight(height);
    d.fitBody(height);
    return presentAndWait(true);
}

// The input form places and hands over its field around the slide-in.
bool DialogShow::presentAndWait(bool inputForm)
{
    d.placeOnBottomEdge();
    if (inputForm)
        d.placeField();
    if (!d.riseFromBottomEdge(*this))
        return false;
    DialogAccessible::shown(q);
    // A soft key may have answered during the slide-in: the field of a
    // dialog that is gone must not take the focus back from the host.
    if (inputForm && q->running)
        q->showLine();
    return waitForAnswer() && q->result;
}

bool DialogShow::waitForAnswer()
{
    // A loop of its own, as QDialog::exec() runs, sleeping until something
    // happens: QCoreApplication::exit(), where quit() ends, ends every loop
    // running and makes a new one return at once, while a plain processEvents()
    // would never hear of it.
    QEventLoop loop;
    QObject::connect(q, &QObject::destroyed, &loop, &QEventLoop::quit);
    // A subclass may end the wait by setting running to false (on an incoming
    // call, say) from anywhere: looked at each time the loop is about to sleep.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance()) {
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &loop, [this] {
            if (m_alive && d.currentShow == this && !q->running)
                wake(this);
        });
    }
    m_loop = &loop;
    while (q->running) {
        m_woken = false;
        loop.exec();
        if (!m_alive)
            return false;
        if (!m_woken || d.quitting) {
            // The outer show of a nested one that quit still gets its own state back.
            if (m_interrupted)
                resume();
            endForQuit();
            break;
        }
        // A nested Show() answered itself only; this one waits on for its own answer.
        if (m_interrupted)
            resume();
    }
    m_loop = nullptr;
    DialogAccessible::answered(q);
    return true;
}

void DialogShow::wake(DialogShow *show)
{
    if (!show || !show->m_loop)
        return;
    show->m_woken = true;
    show->m_loop->exit();
}

void DialogShow::endForQuit()
{
    d.quitting = true;
    q->running = false;
    q->result = false;
    q->hide();
}

void DialogShow::save()
{
    m_saved.dialog = takeMembers(*q, DialogMembers);
    m_saved.own = takeMembers(d, PrivateMembers);
    m_saved.visible = q->isVisible();
    // The field goes for the nested form, typing the letter being chosen as
    // any focus change does: it is part of the text put back.
    q->lineEdit->hide();
    m_saved.editText = q->lineEdit->text();
    m_saved.selection = FieldSelection::of(q->lineEdit);
}

void DialogShow::resume()
{
    m_interrupted = false;
    putMembersBack(*q, DialogMembers, m_saved.dialog);
    putMembersBack(d, PrivateMembers, m_saved.own);
    // As initSoftKey() with the labels put back: no soft key is held.
    q->leftPressed = false;
    q->rightPressed = false;
    q->lineEdit->hide();
    // Only the input form owns the field's text: after a message form the
    // nested input form's text stays for the host to read.
    if (q->hasLineEdit) {
        q->lineEdit->setEditText(m_saved.editText);
        m_saved.selection.restore(q->lineEdit);
    }
    if (!m_saved.visible || d.quitting) {
        q->hide();
        return;
    }
    d.showAgain();
}
