#ifndef JORVINT_PHONE_KEYALIASFILTER_H
#define JORVINT_PHONE_KEYALIASFILTER_H

#include <QObject>

/// Application event filter that turns the desktop keys standing in for phone
/// keys ("[" for the left soft key, Escape for F2, ...) into key events of the
/// phone key, sent to the widget the original was for. Only keys from the
/// keyboard are translated; events a script sends already carry phone keys.
class KeyAliasFilter : public QObject
{
public:
    explicit KeyAliasFilter(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

#endif
