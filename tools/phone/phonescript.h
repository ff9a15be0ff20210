#ifndef JORVINT_PHONE_PHONESCRIPT_H
#define JORVINT_PHONE_PHONESCRIPT_H

#include <QList>
#include <QPoint>
#include <QString>

/// One step of a key script.
struct ScriptStep
{
    enum Kind {
        Key, ///< press and release `key`
        Hold, ///< press `key`, release it `ms` milliseconds later
        Wait, ///< let `ms` milliseconds pass
        Type, ///< type `text` into the focused widget
        Frames, ///< press and release `key`, keeping frames of the slide-in it starts
        Click, ///< tap the screen at `from`
        Drag, ///< press at `from`, move to `to` and let go there
    };

    Kind kind = Key;
    int key = 0;
    int ms = 0;
    QString text;
    /// Points on the 240 x 320 screen.
    QPoint from;
    QPoint to;
    /// The step as the script wrote it.
    QString label;
};

/// A key script: steps separated by white space, such as
/// "F1 Down Down wait:300 Return type:Hello%20you F11 click:30,310".
class PhoneScript
{
public:
    /// Longest wait and hold a step may ask for, in milliseconds.
    static constexpr int MaxWait = 60000;
    static constexpr int MaxHold = 10000;
    /// Longest text one type step may type.
    static constexpr int MaxText = 256;

    /// Parses @p source; an invalid script has no steps and an errorString().
    static PhoneScript parse(const QString &source);

    bool isValid() const { return m_error.isEmpty(); }
    /// What is wrong with the script, naming the step, or empty.
    QString errorString() const { return m_error; }
    const QList<ScriptStep> &steps() const { return m_steps; }

    /// The script syntax that --help prints.
    static QString helpText();

private:
    QList<ScriptStep> m_steps;
    QString m_error;
};

#endif
